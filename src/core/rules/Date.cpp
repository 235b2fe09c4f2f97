/*
 * Reads, writes and counts calendar dates through std::chrono. The text forms are split at fixed
 * positions, and validDate accepts a date only when year_month_day finds it real, so both parsers
 * refuse impossible dates the same way.
 */
#include "rules/Date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace salvora {

namespace {

namespace chr = std::chrono;

// An empty part or any non-digit, including a sign or blank, is refused. At most four digits ever
// reach this, so the value cannot overflow.
std::optional<int> digitsValue(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

chr::year_month_day toYmd(const Date& date) {
    return chr::year_month_day{chr::year{date.year}, chr::month{static_cast<unsigned>(date.month)},
                               chr::day{static_cast<unsigned>(date.day)}};
}

Date fromYmd(const chr::year_month_day& ymd) {
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::optional<Date> validDate(std::optional<int> day, std::optional<int> month, std::optional<int> year) {
    if (!day || !month || !year || *year < 1)
        return std::nullopt;
    const Date date{*year, *month, *day};
    // ok() checks the month range and the day against that month's length, leap years included:
    // 29/02/2024 passes, 29/02/2021 does not.
    if (!toYmd(date).ok())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<Date> parseDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    return validDate(digitsValue(text.substr(0, 2)), digitsValue(text.substr(3, 2)),
                     digitsValue(text.substr(6, 4)));
}

std::optional<Date> parseMonth(std::string_view text) {
    if (text.size() != 7 || text[2] != '/')
        return std::nullopt;
    // The day is fixed to 1, so only the month and year can make this fail.
    return validDate(1, digitsValue(text.substr(0, 2)), digitsValue(text.substr(3, 4)));
}

std::string formatDate(const Date& date) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date.day, date.month, date.year);
    return buffer;
}

long long daysBetween(const Date& from, const Date& to) {
    // Both dates become day counts from the system epoch, so the difference spans months and
    // years: 01/01/2024 to 01/03/2024 is 60.
    return (chr::sys_days{toYmd(to)} - chr::sys_days{toYmd(from)}).count();
}

Date addDays(const Date& date, long long days) {
    return fromYmd(chr::year_month_day{chr::sys_days{toYmd(date)} + chr::days{days}});
}

Date today() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

} // namespace salvora
