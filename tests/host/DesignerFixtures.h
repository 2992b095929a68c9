#pragma once
// Small projects and files for the design window's tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/PagewrightExtension.h"
#include "host/ProjectFiles.h"

// A new object's block, its mobile title set to `title`.
inline QByteArray Block(const QString& title) {
    CPagewrightExtension object;
    object.m_strMobileTitle = title;
    return StoreBlock(object);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}
