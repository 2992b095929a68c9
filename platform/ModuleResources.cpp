/*
 * Maps a resource's type and name to a path in Qt's resource system. Both parts are lower-cased,
 * so "Main" of type "JS" is looked up as ":/arbelon/js/main" and must be stored that way.
 */
#include "platform/ModuleResources.h"

#include <QFile>

namespace {

QString ResourcePath(const QString& name, const QString& type) {
    return QStringLiteral(":/arbelon/%1/%2").arg(type.toLower(), name.toLower());
}

}  // namespace

bool HasModuleResource(const QString& name, const QString& type) {
    return QFile::exists(ResourcePath(name, type));
}

QByteArray LoadModuleResource(const QString& name, const QString& type) {
    QFile file(ResourcePath(name, type));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QString ModuleIconPath(int id) {
    return QStringLiteral(":/arbelon/icon/%1.png").arg(id);
}
