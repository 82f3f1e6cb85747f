#pragma once
// How the package writers tell the user things without building a widget: each
// message goes to the reporter installed by the package action (which shows
// it through the dialog service); without one it goes to the Qt warning log.
// Styles are the message-box styles (0 plain, 48 exclamation, 64 information,
// 16 critical); an empty title means the application's title.

#include <QString>

#include <functional>

namespace kvx::transfer {

using Reportero = std::function<void(const QString& texto, int estilo, const QString& titulo)>;

void InstalarReportero(Reportero reportero);
void Avisar(const QString& texto, int estilo = 0, const QString& titulo = QString());

inline constexpr int kPlano = 0;
inline constexpr int kCritico = 16;
inline constexpr int kExclamacion = 48;
inline constexpr int kInformacion = 64;

}  // namespace kvx::transfer
