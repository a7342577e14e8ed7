/*
 * Picks field 0 of each generated vehicle whose field 2 equals the code, in generator order.
 */
#include "demo_ids.h"

#include "demo_vehicles.h"

QStringList demo_ids_with_code(const DemoOptions &options, const QString &code) {
    QStringList ids;
    for (const DemoVehicle &vehicle : make_demo_vehicles(options)) {
        if (vehicle.fields.value(2) == code)
            ids.append(vehicle.fields.value(0));
    }
    return ids;
}
