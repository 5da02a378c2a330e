#pragma once
#include <boost/serialization/nvp.hpp>

#include <cstdint>

namespace orv::system_tools {

// A local date and time as a person reads it: four-digit year, month 1-12, day 1-31, hour 0-23.
struct DateTime {
    DateTime() = default;
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
        : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second) {}
    // Seconds since 1970-01-01 00:00 UTC, converted to the machine's local time.
    explicit DateTime(int64_t seconds_since_1970);

    friend bool operator==(const DateTime&, const DateTime&) = default;

    template <class Archive>
    void serialize(Archive& archive, unsigned) {
        archive& boost::serialization::make_nvp("m_year", m_year);
        archive& boost::serialization::make_nvp("m_month", m_month);
        archive& boost::serialization::make_nvp("m_day", m_day);
        archive& boost::serialization::make_nvp("m_hour", m_hour);
        archive& boost::serialization::make_nvp("m_minute", m_minute);
        archive& boost::serialization::make_nvp("m_second", m_second);
    }

    int32_t m_year = 0;
    int32_t m_month = 0;
    int32_t m_day = 0;
    int32_t m_hour = 0;
    int32_t m_minute = 0;
    int32_t m_second = 0;
};

DateTime make_current_date_time();

}  // namespace orv::system_tools
