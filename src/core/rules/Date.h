#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace salvora {

// A calendar date. Dates travel through the system as text "DD/MM/YYYY"; this type is for the checks
// that need to compare dates or count days between them.
struct Date {
    int year = 1;
    int month = 1;
    int day = 1;

    auto operator<=>(const Date&) const = default;
};

// Reads "DD/MM/YYYY" (exactly two, two and four digits); an impossible date (31/02/2020) is refused.
std::optional<Date> parseDate(std::string_view ddmmyyyy);

// Reads "MM/YYYY" as the first day of that month.
std::optional<Date> parseMonth(std::string_view mmyyyy);

std::string formatDate(const Date& date);

// Days from `from` to `to` (negative when `to` is earlier).
long long daysBetween(const Date& from, const Date& to);

Date addDays(const Date& date, long long days);

// Today by the local clock.
Date today();

} // namespace salvora
