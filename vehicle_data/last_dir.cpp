#include "last_dir.h"

#include "project_layout.h"
#include "safe_replace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

SettingsLocation settings_location() {
    const QString base =
        qEnvironmentVariableIsEmpty("APPDATA") ? QDir::homePath() : qEnvironmentVariable("APPDATA");
    const QString app_dir = join_path(base, QStringLiteral("Tavrik"));
    return {app_dir, join_path(app_dir, QStringLiteral("last_dir.txt"))};
}

bool make_settings_dir(const SettingsLocation &settings) {
    return QDir().mkpath(settings.APP_DIR);
}

bool save_last_dir(const SettingsLocation &settings, const QString &path) {
    return replace_file(settings.CONFIG_FILE, path.toUtf8());
}

std::optional<QString> load_last_dir(const SettingsLocation &settings) {
    QFile file(settings.CONFIG_FILE);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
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
