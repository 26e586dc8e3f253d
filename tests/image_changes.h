// The bytes in which two images differ, and a short text of them for comparisons in tests:
// "144b=03 1468=00" (offset=new value, in offset order).
#pragma once

#include <QString>
#include <QStringList>

#include <map>

#include "codeplug/codeplug.h"

namespace testimage {

using Changes = std::map<int, int>;  // offset -> new byte

inline Changes Diff(const dpmr::Codeplug& before, const dpmr::Codeplug& after)
{
    Changes changes;
    for (int i = 0; i < dpmr::kImageSize; ++i) {
        if (before.byte(i) != after.byte(i))
            changes[i] = after.byte(i);
    }
    return changes;
}

enum class HexCase { Lower, Upper };

inline QString Show(const Changes& changes, HexCase hexCase = HexCase::Lower)
{
    QStringList parts;
    for (const auto& [offset, value] : changes) {
        const QString part = QStringLiteral("%1=%2").arg(offset, 4, 16, QChar('0')).arg(value, 2, 16, QChar('0'));
        parts << (hexCase == HexCase::Upper ? part.toUpper() : part);
    }
    return parts.join(' ');
}

}  // namespace testimage
