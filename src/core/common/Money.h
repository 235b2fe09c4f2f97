#pragma once

#include <compare>
#include <cstdint>

namespace salvora {

// An exact amount of money in sen (1/100 ringgit). No floating point touches money anywhere.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromSen(std::int64_t sen) { return Money(sen); }
    static constexpr Money fromRinggit(std::int64_t ringgit) { return Money(ringgit * 100); }

    constexpr std::int64_t sen() const { return m_sen; }
    constexpr bool isZero() const { return m_sen == 0; }

    // Rounds up to the next whole ringgit (EPF amounts are paid in whole ringgit).
    constexpr Money roundedUpToRinggit() const {
        const std::int64_t rest = m_sen % 100;
        return rest > 0 ? Money(m_sen - rest + 100) : Money(m_sen - rest);
    }

    constexpr Money operator+(Money other) const { return Money(m_sen + other.m_sen); }
    constexpr Money operator-(Money other) const { return Money(m_sen - other.m_sen); }
    constexpr Money& operator+=(Money other) {
        m_sen += other.m_sen;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        m_sen -= other.m_sen;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t sen) : m_sen(sen) {}
    std::int64_t m_sen = 0;
};

} // namespace salvora
