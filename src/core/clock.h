#pragma once

#include "core/date_time.h"

namespace listora {

// Every "now" and "today" of the program comes from here, so tests can fix the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    DateTime Today() const { return DatePart(Now()); }
};

// Local wall-clock time.
class SystemClock final : public Clock {
public:
    DateTime Now() const override;
};

// A clock that stands still until told otherwise.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime now = 0.0) : m_now(now) {}
    DateTime Now() const override { return m_now; }
    void Set(DateTime now) { m_now = now; }
    void Advance(DateTime days) { m_now += days; }

private:
    DateTime m_now;
};

} // namespace listora
