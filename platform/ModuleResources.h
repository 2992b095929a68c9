#pragma once
// Module resources, kept in the Qt resource system under ":/arbelon".

#include <QByteArray>
#include <QString>

class QImage;

// The bytes of a named resource of a type ("JS"), names matched without
// regard to case; empty when there is none.
QByteArray LoadModuleResource(const QString& name, const QString& type);
bool HasModuleResource(const QString& name, const QString& type);

// A bitmap resource by number, or null; the caller owns the image.
QImage* LoadModuleBitmap(int id);

// Where the icon resource of a number is (its 32-pixel variant sits beside
// it), for QIcon.
QString ModuleIconPath(int id);
