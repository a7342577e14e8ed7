#include "demo_vehicles.h"

#include "demo_catalog.h"

#include <QLatin1String>
#include <QRandomGenerator>
#include <cstddef>
#include <utility>

namespace {

// Only QRandomGenerator's own calls are used: unlike std::shuffle and the std
// distributions they give the same numbers with every compiler, so a seed gives
// the same project on every platform.

template <typename T, std::size_t N> const T &pick(const T (&items)[N], QRandomGenerator &random) {
    return items[random.bounded(int(N))];
}

// Deals the models out in turn from a random start, so that every model shows
// up once there are enough vehicles.
template <std::size_t N> class ModelDeck {
public:
    ModelDeck(const DemoModel (&models)[N], QRandomGenerator &random)
        : models_(models), next_(random.bounded(int(N))) {}
    const DemoModel &deal() { return models_[next_++ % N]; }

private:
    const DemoModel (&models_)[N];
    std::size_t next_;
};

template <typename T> void shuffle(QList<T> &items, QRandomGenerator &random) {
    for (qsizetype i = items.size() - 1; i > 0; --i)
        items.swapItemsAt(i, random.bounded(int(i) + 1));
}

// Location codes 0 to 3 in equal shares, in random order.
QList<int> shuffled_location_codes(int count, QRandomGenerator &random) {
    QList<int> codes;
    codes.reserve(count);
    for (int i = 0; i < count; ++i)
        codes.append(i % 4);
    shuffle(codes, random);
    return codes;
}

// One vehicle in ten, chosen at random.
QList<bool> shuffled_tenth(int count, QRandomGenerator &random) {
    QList<bool> chosen(count, false);
    for (int i = 0; i < count / 10; ++i)
        chosen[i] = true;
    shuffle(chosen, random);
    return chosen;
}

struct PictureFormat {
    const char *suffix;
    const char *writer_format;
    QSize size;
    bool photographic = false;
};

constexpr PictureFormat large_jpeg{"jpg", "JPEG", {640, 480}};
constexpr PictureFormat photo_jpeg{"jpg", "JPEG", {640, 480}, true};
constexpr PictureFormat small_jpeg{"jpg", "JPEG", {48, 32}};
constexpr PictureFormat png{"png", "PNG", {300, 100}};
constexpr PictureFormat bmp{"bmp", "BMP", {200, 60}};

PictureFormat picture_format(const QString &pictures, int index) {
    if (pictures == QLatin1String("png"))
        return png;
    if (pictures == QLatin1String("bmp"))
        return bmp;
    if (pictures == QLatin1String("photo"))
        return photo_jpeg;
    if (pictures == QLatin1String("mixed")) {
        constexpr PictureFormat rotation[] = {large_jpeg, png, small_jpeg, bmp};
        return rotation[index % 4];
    }
    // "jpeg", and "none", whose vehicle lines still name .jpg files
    return large_jpeg;
}

// Mostly numbers; with enough vehicles every twelfth ID has letters, so that
// sorting by text and sorting by number give different orders.
QString vehicle_id(int index, int count) {
    if (count >= 40 && index % 12 == 11)
        return QStringLiteral("E%1a").arg(10 + index / 12);
    return QString::number(1001 + index);
}

QStringList vehicle_fields(const QString &id, const DemoModel &model, int location_code,
                           bool has_address, const QString &picture_name,
                           QRandomGenerator &random) {
    const bool locomotive = location_code < 2;
    const QString address = has_address ? QString::number(random.bounded(3, 10000)) : QString();
    const int length_mm = locomotive ? random.bounded(150, 251) : random.bounded(100, 281);
    const QString price = QStringLiteral("%1,%2")
                              .arg(random.bounded(49, 900))
                              .arg(random.bounded(100), 2, 10, QLatin1Char('0'));
    const QString zero = QStringLiteral("0");
    // Elements of a braced list are evaluated in order, so the draws below keep their order.
    return {
        id,                                             // 0
        model.description.toString(),                   // 1
        QString::number(location_code),                 // 2
        model.class_name.toString(),                    // 3
        pick(railways, random).toString(),              // 4
        address,                                        // 5
        pick(speed_steps, random).toString(),           // 6
        QString::number(10 * random.bounded(4, 17)),    // 7 top speed
        pick(brands, random).toString(),                // 8
        QString::number(random.bounded(10000, 100000)), // 9 article number
        pick(epochs, random).toString(),                // 10
        QString::number(length_mm),                     // 11
        zero,                                           // 12
        QString(),                                      // 13
        QString::number(random.bounded(2)),             // 14
        QString::number(random.bounded(1975, 2024)),    // 15 year bought
        price,                                          // 16
        QString(),                                      // 17
        zero,                                           // 18
        picture_name,                                   // 19
        QString(),                                      // 20
        zero,                                           // 21
        QString(),                                      // 22
        zero, // 23: never empty, as readers trim trailing TABs before counting fields
    };
}

} // namespace

QList<DemoVehicle> make_demo_vehicles(const DemoOptions &options) {
    QRandomGenerator random(options.seed);
    const int count = options.vehicles;
    const QList<int> location_codes = shuffled_location_codes(count, random);
    const QList<bool> missing = shuffled_tenth(count, random);
    const bool mixed = options.pictures == QLatin1String("mixed");
    const bool none = options.pictures == QLatin1String("none");
    ModelDeck locomotives(locomotive_models, random);
    ModelDeck wagons(wagon_models, random);

    QList<DemoVehicle> vehicles;
    vehicles.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString id = vehicle_id(i, count);
        const PictureFormat format = picture_format(options.pictures, i);
        const DemoPicture picture{id % QLatin1Char('.') % QLatin1String(format.suffix),
                                  format.writer_format, format.size,
                                  !none && !(mixed && missing[i]), format.photographic};
        const bool has_address = !(count >= 40 && i % 15 == 7);
        const int location_code = location_codes[i];
        const bool locomotive = location_code < 2;
        const DemoModel &model = locomotive ? locomotives.deal() : wagons.deal();
        QStringList fields =
            vehicle_fields(id, model, location_code, has_address, picture.file_name, random);
        const QColor colour = QColor::fromHsv(random.bounded(360), random.bounded(120, 230),
                                              random.bounded(110, 220));
        vehicles.append({std::move(fields), locomotive, colour, picture});
    }
    return vehicles;
}
