/*
 * Turns the JSON text of a dialog into a CDialogTemplate. Load fetches the bytes by id and hands
 * them to Parse, which fills a local template and returns it only once the whole text has passed.
 * Most missing values fall back to a default, but a size without two entries, or a control without
 * a class or a valid rect, refuses the whole template.
 */
#include "platform/DialogTemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/ModuleResources.h"

namespace {

// A value that is not an array gives an empty list. An element that is not a string becomes an
// empty string, so the others keep their positions.
QStringList Strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& v : value.toArray()) {
        list.append(v.toString());
    }
    return list;
}

// Four integers x, y, width, height; false for anything else.
bool ReadRect(const QJsonValue& value, QRect& rect) {
    const QJsonArray a = value.toArray();
    if (a.size() != 4) {
        return false;
    }
    // toInt would quietly turn a string into 0, so the types are checked first. The caller's rect
    // is written only after all four pass.
    for (const QJsonValue& v : a) {
        if (!v.isDouble()) {
            return false;
        }
    }
    rect = QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
    return true;
}

}  // namespace

std::optional<CDialogTemplate> CDialogTemplate::Load(int id) {
    const QByteArray data = LoadModuleResource(QString::number(id), QStringLiteral("DIALOG"));
    if (data.isEmpty()) {
        return std::nullopt;
    }
    return Parse(data);
}

std::optional<CDialogTemplate> CDialogTemplate::Parse(const QByteArray& json, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<CDialogTemplate> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        return fail(parseError.errorString());
    }
    const QJsonObject root = doc.object();
    CDialogTemplate t;
    t.m_nId = root.value(QLatin1String("id")).toInt();
    t.m_strCaption = root.value(QLatin1String("caption")).toString();
    const QJsonObject font = root.value(QLatin1String("font")).toObject();
    t.m_strFontFace = font.value(QLatin1String("face")).toString();
    // Also 8 when the whole font object is missing, since toObject then yields an empty object.
    t.m_nPointSize = font.value(QLatin1String("points")).toInt(8);
    const QJsonArray size = root.value(QLatin1String("size")).toArray();
    if (size.size() != 2) {
        return fail(QStringLiteral("size needs a width and a height"));
    }
    t.m_size = QSize(size[0].toInt(), size[1].toInt());
    t.m_styles = Strings(root.value(QLatin1String("styles")));
    const QJsonObject lists = root.value(QLatin1String("lists")).toObject();
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        t.m_lists.insert(it.key(), Strings(it.value()));
    }
    const QJsonArray controls = root.value(QLatin1String("controls")).toArray();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QJsonObject c = controls[i].toObject();
        CDialogItemTemplate item;
        // A control without an id shares IDC_STATIC with the others like it, so an id lookup
        // cannot tell them apart.
        item.m_nId = c.value(QLatin1String("id")).toInt(IDC_STATIC);
        item.m_strClass = c.value(QLatin1String("class")).toString();
        item.m_strText = c.value(QLatin1String("text")).toString();
        item.m_styles = Strings(c.value(QLatin1String("styles")));
        item.m_bHidden = c.value(QLatin1String("hidden")).toBool(false);
        item.m_items = Strings(c.value(QLatin1String("items")));
        if (item.m_strClass.isEmpty() || !ReadRect(c.value(QLatin1String("rect")), item.m_rect)) {
            // The number counts from 0: the third control is reported as control 2.
            return fail(QStringLiteral("control %1 needs a class and a rect").arg(i));
        }
        t.m_items.append(item);
    }
    return t;
}

// The pointer leads into m_items, so it is good only while this template lives and its list is
// left unchanged.
const CDialogItemTemplate* CDialogTemplate::Find(int id) const {
    for (const CDialogItemTemplate& item : m_items) {
        if (item.m_nId == id) {
            return &item;
        }
    }
    return nullptr;
}
