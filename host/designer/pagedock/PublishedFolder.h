#pragma once
// The files of a folder the dock published into, read as a web server of
// that folder alone would serve them: a name that leaves the folder, passes
// through a link at any step or names anything but a regular file is
// refused, and nothing is waited on (a FIFO swapped in is refused, not
// opened for reading).

#include <QByteArray>
#include <QString>
#include <optional>

class CPublishedFolder {
public:
    explicit CPublishedFolder(QString folder) : m_folder(std::move(folder)) {}

    // The bytes of the file at `place` ("css/site.css", '/'-separated,
    // already decoded), or nothing when it is refused or cannot be read.
    std::optional<QByteArray> Read(const QString& place) const;

    const QString& Path() const { return m_folder; }

private:
    QString m_folder;
};
