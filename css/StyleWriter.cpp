#include "css/StyleWriter.h"

void CStyleWriter::BeginMedia(QStringView feature, int breakpoint) {
    m_out.append(u"@media (");
    m_out.append(feature);
    m_out.append(u": ");
    AppendInt(m_out, breakpoint);
    // The space after the parenthesis is part of the published text.
    m_out.append(u"px) \r\n{\r\n");
}
