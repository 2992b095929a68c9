// Site-structure text of any content through the host's site check: the
// faults come in the order of the file, each at a place inside it, and a text
// the check passes is read by the module's parser as XML reads it: the same
// elements in the same order, with the same attribute values.

#include <QXmlStreamReader>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/XmlDocument.h"
#include "fuzz/FuzzCheck.h"
#include "host/SiteCheck.h"

namespace {

// Every element of the module's tree in document order, root first.
std::vector<CXmlElement*> ModuleElements(CXmlDocument& document) {
    std::vector<CXmlElement*> elements{document.GetRoot()};
    std::vector<CXmlElement*> path{document.GetRoot()};
    CXmlElement* child = document.GetFirstChild(document.GetRoot());
    while (!path.empty()) {
        if (child == nullptr) {
            path.pop_back();
            child = path.empty() ? nullptr : document.GetNextChild(path.back());
            continue;
        }
        elements.push_back(child);
        path.push_back(child);
        child = document.GetFirstChild(child);
    }
    return elements;
}

// XML decodes entity references and turns tabs and line breaks in values
// into spaces; the module keeps values as written. Only values written
// without either can be compared.
bool ComparableValue(QStringView value) {
    return !value.contains(u'&') && !value.contains(u'\t') && !value.contains(u'\n') &&
           !value.contains(u'\r');
}

void CheckPassedTextReadsAlike(const QString& text) {
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    CXmlDocument document;
    document.Parse(text);
    const std::vector<CXmlElement*> elements = ModuleElements(document);
    size_t index = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        FUZZ_CHECK(index < elements.size());
        const CXmlElement& element = *elements[index++];
        FUZZ_CHECK(element.m_strName == reader.qualifiedName());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const QString value = element.GetAttribute(attribute.qualifiedName().toString());
            if (ComparableValue(value)) {
                FUZZ_CHECK(value == attribute.value());
            }
        }
    }
    FUZZ_CHECK(!reader.hasError());
    FUZZ_CHECK(index == elements.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // As for the parser's target: the first byte picks UTF-8 or raw UTF-16
    // code units, which reach lone surrogates.
    QString text;
    if (size > 0 && (data[0] & 0x0F) == 0x0F) {
        text.resize(qsizetype((size - 1) / 2));
        std::memcpy(text.data(), data + 1, (size - 1) / 2 * 2);
    } else if (size > 0) {
        text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    }

    const QList<CSiteFault> faults = CheckSiteText(text);
    const int lines = int(text.count(u'\n') + text.count(u'\r')) + 1;
    int line = 1;
    int column = 1;
    for (const CSiteFault& fault : faults) {
        FUZZ_CHECK(fault.line >= 1 && fault.line <= lines && fault.column >= 1);
        FUZZ_CHECK(fault.line > line || (fault.line == line && fault.column >= column));
        line = fault.line;
        column = fault.column;
    }
    FUZZ_CHECK(FormatSiteFaults(QStringLiteral("f"), faults).count('\n') == faults.size());
    if (faults.isEmpty()) {
        CheckPassedTextReadsAlike(text);
    }
    return 0;
}
