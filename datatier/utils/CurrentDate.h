#pragma once

namespace Utils {

// Today's date on the computer's clock, in its local time zone.
struct CurrentDate {
    int year;
    int month; // 1 to 12
    int day;   // 1 to 31
};

CurrentDate getCurrentDate();

} // namespace Utils
