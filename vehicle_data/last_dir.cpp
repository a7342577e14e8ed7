#include "last_dir.h"

#include "bounded_read.h"
#include "project_layout.h"
#include "safe_replace.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// The file holds one path; anything much longer is not one of ours.
constexpr qint64 max_settings_file_size = 64 * 1024;

} // namespace

SettingsLocation settings_location() {
    const QString base =
        qEnvironmentVariableIsEmpty("APPDATA") ? QDir::homePath() : qEnvironmentVariable("APPDATA");
    const QString app_dir = join_path(base, QStringLiteral("Tavrik"));
    return {app_dir, join_path(app_dir, QStringLiteral("last_dir.txt"))};
}

bool make_settings_dir(const SettingsLocation &settings) {
    return QDir().mkpath(settings.APP_DIR);
}

FileOutcome save_last_dir(const SettingsLocation &settings, const QString &path) {
    return replace_file(settings.CONFIG_FILE, path.toUtf8());
}

std::optional<QString> load_last_dir(const SettingsLocation &settings) {
    QByteArray bytes;
    if (!read_bounded_file(settings.CONFIG_FILE, max_settings_file_size, bytes).ok())
        return std::nullopt;
    // Keep a byte-order mark as a character: the file never holds one, and a path
    // that starts with it names no folder.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString content = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    const QString path = content.trimmed();
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return std::nullopt;
    return path;
}
