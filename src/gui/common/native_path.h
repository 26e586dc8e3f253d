// File names between Qt and the file system.
//
// A file name on this platform is a string of bytes that is usually, but not always, UTF-8.
// QString's own conversions turn every byte that is not UTF-8 into U+FFFD, so such a file
// could be neither opened nor saved again under its name. These two functions convert
// both ways without loss: valid UTF-8 becomes its characters, and each other byte b becomes
// the lone surrogate U+DC00 + b, which no UTF-8 text can produce and NativePath turns back
// into the byte.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace dpmr::gui {

// The bytes of the file name a person or the file system gave.
QString PathFromNative(std::string_view bytes);
inline QString PathFromNative(const QByteArray& bytes)
{
    return PathFromNative(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// The bytes to hand to the file system for a name made by PathFromNative or typed.
std::string NativePath(const QString& path);

}  // namespace dpmr::gui
