#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The workstation's ANSI code page of the Windows design, Windows-1252: one
// byte per character. Its five unused bytes stand for the C1 characters of the
// same value, so that any bytes make a text and that text gives them back.
namespace Cp1252 {

QString decode(QByteArrayView bytes);
// A character the code page lacks becomes "?".
QByteArray encode(QStringView text);

} // namespace Cp1252
