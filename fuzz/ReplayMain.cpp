// A main for the fuzz targets outside libFuzzer: runs the target once over
// each file named, or over every file in each folder named, so sanitizer
// builds replay the seeds and the saved findings as ordinary tests.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

namespace {

bool RunFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                           size_t(bytes.size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                if (!RunFile(dir.filePath(name))) {
                    return 1;
                }
                ++runs;
            }
        } else {
            if (!RunFile(path)) {
                return 1;
            }
            ++runs;
        }
    }
    std::printf("replay: %d inputs, no failures\n", runs);
    return runs > 0 ? 0 : 1;
}
