// Storing and loading a large menu through the project archive, against
// QDataStream writing and reading the same strings and integers into the
// same tree. Compare the archive's rows with the QDataStream rows of the
// same run.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDataStream>

#include "core/PagewrightExtension.h"
#include "platform/Archive.h"

namespace {

// 100 buttons x 10 groups x 99 links: 100,100 records.
constexpr int kButtons = 100;
constexpr int kGroups = 10;
constexpr int kLinks = 99;
// Buttons, groups and links count alike, 100 + 1,000 + 99,000. All four benchmarks report this as
// their items, so it must follow any change to the shape MakeMenu builds.
constexpr std::int64_t kRecords = kButtons + kButtons * kGroups + kButtons * kGroups * kLinks;

// Builds the same tree on each call, with indices as the only source of variation. Of the 99 links
// in a group, 33 get a target, 20 an icon and 7 both (l = 0, 15, ... 90), so the encoders meet set
// and unset strings in a fixed mix.
CMenuItemArray MakeMenu() {
    CMenuItemArray buttons;
    buttons.reserve(kButtons);
    for (int b = 0; b < kButtons; ++b) {
        CMenuItem button;
        button.m_strText = QStringLiteral("Department %1").arg(b);
        button.m_strURL = QString::number(b % 4);
        button.m_bActive = b == 0;
        for (int g = 0; g < kGroups; ++g) {
            CMenuItem group;
            group.m_strText = QStringLiteral("Product line %1").arg(g);
            group.m_strURL = QString::fromLatin1(CMenuItem::kGroupMarker);
            group.m_aItems.reserve(kLinks);
            for (int l = 0; l < kLinks; ++l) {
                CMenuItem link;
                link.m_strText = QString::fromUtf16(u"Caf\u00E9 article %1").arg(l);
                link.m_strURL =
                    QStringLiteral("https://www.example.com/catalogue/%1/%2/item-%3.html")
                        .arg(b)
                        .arg(g)
                        .arg(l);
                if (l % 3 == 0) {
                    link.m_strTarget = QStringLiteral("_blank");
                }
                if (l % 5 == 0) {
                    link.m_strIcon = QStringLiteral("shopping-cart");
                }
                group.m_aItems.append(link);
            }
            button.m_aItems.append(group);
        }
        buttons.append(button);
    }
    return buttons;
}

// Built on the first call and kept until the process ends. The storing benchmarks and the blocks
// prepared for the loading ones all start from this one object, which is what makes their rows
// comparable; a benchmark must not change it.
CPagewrightExtension& Object() {
    static CPagewrightExtension* object = [] {
        auto* o = new CPagewrightExtension;
        o->m_aButtons = MakeMenu();
        return o;
    }();
    return *object;
}

QByteArray StoredBlock() {
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    Object().Serialize(ar);
    return bytes;
}

void BM_ArchiveStore(benchmark::State& state) {
    CPagewrightExtension& object = Object();
    qsizetype size = 0;
    // A new byte array each time, so growing the buffer from empty is part of the measured cost,
    // as it is in BM_QDataStreamWrite.
    for (auto _ : state) {
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::store);
        object.Serialize(ar);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
    // Bytes are counted in each format's own encoding, so items per second is the rate that
    // compares equal work between the archive and QDataStream.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ArchiveStore)->Unit(benchmark::kMillisecond);

void BM_ArchiveLoad(benchmark::State& state) {
    QByteArray bytes = StoredBlock();
    // One object takes all the loads: from the second iteration on it already holds a menu when
    // Serialize runs.
    CPagewrightExtension object;
    for (auto _ : state) {
        CArchive ar(&bytes, CArchive::load);
        object.Serialize(ar);
        benchmark::DoNotOptimize(object.m_aButtons.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ArchiveLoad)->Unit(benchmark::kMillisecond);

// The baseline: the same values, QDataStream's own encodings.
void WriteStream(QDataStream& out, const CMenuItemArray& items) {
    // The child count goes ahead of the children, depth first, and ReadStream relies on exactly
    // this order and these widths. A link writes a count of 0, which ends the recursion.
    out << quint32(items.size());
    for (const CMenuItem& item : items) {
        out << item.m_strText << item.m_strURL << item.m_strTarget << item.m_strIcon
            << qint32(item.m_bActive);
        WriteStream(out, item.m_aItems);
    }
}

void ReadStream(QDataStream& in, CMenuItemArray& items) {
    quint32 count = 0;
    in >> count;
    // Filled aside and moved over the old items at the end, so a menu left from the previous
    // iteration is replaced, not added to. Sizing it once from the count lets each record be read
    // in place.
    CMenuItemArray read;
    read.resize(count);
    for (CMenuItem& item : read) {
        qint32 active = 0;
        in >> item.m_strText >> item.m_strURL >> item.m_strTarget >> item.m_strIcon >> active;
        item.m_bActive = active;
        ReadStream(in, item.m_aItems);
    }
    items = std::move(read);
}

void BM_QDataStreamWrite(benchmark::State& state) {
    const CMenuItemArray& menu = Object().m_aButtons;
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // QDataStream defaults to big-endian; with this order a little-endian machine can write
        // UTF-16 text without swapping each character. The reading side has to set the same order.
        out.setByteOrder(QDataStream::LittleEndian);
        WriteStream(out, menu);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_QDataStreamWrite)->Unit(benchmark::kMillisecond);

void BM_QDataStreamRead(benchmark::State& state) {
    // The block is written once, outside the timed loop, and the inner scope ends the writing
    // stream before the bytes are read.
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        WriteStream(out, Object().m_aButtons);
    }
    CMenuItemArray menu;
    for (auto _ : state) {
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::LittleEndian);
        ReadStream(in, menu);
        benchmark::DoNotOptimize(menu.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_QDataStreamRead)->Unit(benchmark::kMillisecond);

}  // namespace
