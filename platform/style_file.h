#pragma once
// The program's style file: one window style, packed by res/style/style_pack.cpp.
//
// Layout (integers little-endian): magic "VXSTYLE\x1A" (8 bytes), format version (2 bytes,
// 1), name length n (2 bytes), the style name (n bytes UTF-8), inflated payload length
// (4 bytes), compressed payload length c (4 bytes), the payload as one zlib stream (c bytes),
// CRC-32 of all bytes before it (4 bytes). The inflated payload is two length-prefixed
// (4 bytes) UTF-8 blocks: the palette, one "Role=#rrggbb" or "Group.Role=#rrggbb" a line
// (Role a QPalette::ColorRole, Group Active, Inactive or Disabled; a bare Role sets all
// three groups), then the Qt style sheet.
//
// unpackStyleFile(bytes) returns the style, or std::nullopt when anything is wrong: a wrong
// magic or version, a length that runs past the end, a checksum that does not match, an
// inflate failure or a payload of another length than recorded, an unknown role or colour.

#include <QByteArray>
#include <QPalette>
#include <QString>

#include <optional>

namespace platform {

struct StyleData {
    QString name;      // the style name stored in the file, "Iceberg Classico"
    QPalette palette;  // every role of every colour group set (resolve mask full)
    QString styleSheet;
};

std::optional<StyleData> unpackStyleFile(const QByteArray& bytes);

}  // namespace platform
