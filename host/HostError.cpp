/*
 * Rethrows the current exception to turn its type into one printable line.
 */
#include "host/HostError.h"

#include <new>

QString CurrentFailureLine() {
    try {
        // Outside a handler this calls std::terminate.
        throw;
    } catch (const CHostError& e) {
        // Already escaped by CHostError's constructor.
        return QStringLiteral("pagewright: ") + e.Message();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("pagewright: out of memory");
    } catch (const std::exception& e) {
        return QStringLiteral("pagewright: ") + OneLine(QString::fromUtf8(e.what()));
    }
}
