#pragma once
// The control tag language: a tag is a list of KEY=value items, each ended by
// ";" (button tags also begin with ";"): ";ACC=A;ENABLED=%0%1%4%5%;VISIBLE=%0%1%4%5%;DEF=;".
// Keys: ACC (button action), ENABLED and VISIBLE (lists of modes), REQ ("SI"/"NO"),
// DEF (reset value), DTA (the data control whose row the control shows).
// A mode belongs to a list when the list holds "%" + mode + "%" as text, so the
// irregular lists "%2%3%1" (2, 3), "%%1%2%3%" (1, 2, 3) and "%0%1%%" (0, 1) work.

#include <QString>

#include <optional>

namespace kvx::forms::etiqueta {

// The value of `clave` in the tag: the text after "CLAVE=" up to the next
// separator (or the end). The key matches case-insensitively and only as a whole
// key (at the start of the tag or right after a separator or blanks).
// Answers std::nullopt when the tag has no such key.
std::optional<QString> Leer(const QString& tag, const QString& clave, const QString& separador = ";");
bool Tiene(const QString& tag, const QString& clave);
// The tag with `clave` set to `valor` (replaced in place, or appended as
// "CLAVE=valor;" when absent).
QString Poner(const QString& tag, const QString& clave, const QString& valor);
// The tag without that key.
QString Quitar(const QString& tag, const QString& clave);
// Mode membership: lista holds "%" + modo + "%". An empty list holds no mode.
bool ModoEnLista(const QString& lista, const QString& modo);
bool ModoEnLista(const QString& lista, long modo);

}  // namespace kvx::forms::etiqueta

namespace kvx::forms {
// Window modes of the maintenance pattern.
enum ModoVentana : long {
  Consulta = 0,
  ConsultaEditable = 1,
  Alta = 2,
  Modificacion = 3,
  ConsultaVacia = 4,
  ConsultaEditableVacia = 5,
};
}  // namespace kvx::forms
