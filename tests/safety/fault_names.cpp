/*
 * Turns a fault into its enumerator's spelling, once as a byte array and once as the C string
 * QtTest prints.
 */
#include "fault_names.h"

QByteArray fault_name(FileFault fault) {
    switch (fault) {
    case FileFault::none:
        return "none";
    case FileFault::missing:
        return "missing";
    case FileFault::not_a_file:
        return "not_a_file";
    case FileFault::too_large:
        return "too_large";
    case FileFault::project_full:
        return "project_full";
    case FileFault::unreadable:
        // unreadable_spot_keeps_file expects rewrite_once's output to start with this word.
        return "unreadable";
    case FileFault::access_denied:
        return "access_denied";
    case FileFault::in_use:
        return "in_use";
    case FileFault::disk_full:
        return "disk_full";
    case FileFault::changed:
        return "changed";
    case FileFault::no_vehicle_line:
        return "no_vehicle_line";
    case FileFault::write_failed:
        return "write_failed";
    case FileFault::taken_away:
        return "taken_away";
    case FileFault::withdrawn:
        return "withdrawn";
    }
    // Reached only by a value without a case above: 99 gives "fault 99".
    return "fault " + QByteArray::number(int(fault));
}

char *toString(FileFault fault) {
    // QtTest frees the result with delete[], which matches qstrdup; the temporary array dies here.
    return qstrdup(fault_name(fault).constData());
}
