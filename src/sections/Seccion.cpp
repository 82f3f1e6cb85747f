#include "sections/Seccion.h"

#include "common/Comunes.h"
#include "common/Contexto.h"
#include "platform/forms/CMensaje.h"
#include "platform/forms/ControlDatos.h"
#include "platform/forms/ServicioDialogos.h"

namespace kvx::sections {

using namespace kvx::forms;

QVariantList ClaveTramite() { return {vgd_Cuit, qlonglong(vgl_IdTramite)}; }

QVariantList ClaveParcela() { return {vgd_Cuit, qlonglong(vgl_IdTramite), qlonglong(vgl_OrdParcela)}; }

long ParcelaActual() { return vgl_OrdParcela; }

long ProximoOrdinal(db::CBaseDatos& base, const QString& tabla, const QString& campo, const QString& condicion,
                    const QVariantList& parametros) {
  QString sql = "Select Max(" + campo + ") From " + tabla;
  if (!condicion.isEmpty()) sql += " Where " + condicion;
  auto rs = base.AbrirRecordset(sql, db::dbOpenSnapshot, parametros);
  const QVariant v = rs->EOF_() ? QVariant() : rs->Value(0);
  rs->Close();
  return v.isNull() ? 1 : static_cast<long>(v.toLongLong()) + 1;
}

QString TextoError(const db::ErrorJet& e) {
  if (!e.Description().isEmpty()) return e.Description();
  return QString::number(e.Number()) + " - " + QString::fromUtf8(e.what());
}

bool EnTransaccion(const std::function<void()>& cuerpo, db::CBaseDatos* base) {
  db::CBaseDatos& b = base ? *base : *vgo_Base;
  const int nivel = b.NivelTransaccion();
  auto deshacer = [&] {
    // Roll back only what this call opened, also when the body left a nested
    // transaction of its own open.
    try {
      while (b.NivelTransaccion() > nivel) b.Rollback();
    } catch (const std::exception&) {
    }
  };
  try {
    b.BeginTrans();
    cuerpo();
    while (b.NivelTransaccion() > nivel + 1) b.CommitTrans();
    b.CommitTrans();
    return true;
  } catch (const Rechazo& r) {
    deshacer();
    vgo_Mensaje().MostrarAviso(r.Aviso(), nullptr, 0);
  } catch (const db::ErrorJet& e) {
    deshacer();
    vgo_Mensaje().MostrarError(TextoError(e), nullptr, 0);
  } catch (const std::exception& e) {
    deshacer();
    vgo_Mensaje().MostrarError(QString::fromUtf8(e.what()), nullptr, 0);
  }
  return false;
}

bool PreguntaAtencion(const QString& texto) {
  return ServicioDialogos::Mensaje(nullptr, texto, vbYesNo | vbQuestion, QString::fromUtf8(CMensaje::kTituloAviso)) ==
         vbYes;
}

void AvisoAtencion(const QString& texto, QObject* foco) { vgo_Mensaje().MostrarAviso(texto, foco, 0); }

void VentanaSeccion::Aviso(const QString& texto, QObject* foco) { Mensaje().MostrarAviso(texto, foco, 0); }

bool VentanaSeccion::Pregunta(const QString& texto) { return PreguntaAtencion(texto); }

void VentanaSeccion::Form_Load() {
  SetUtiles(&vgo_Utiles());
  SetMensaje(&vgo_Mensaje());
  CargarPatron();
  CentrarFormulario(this, 2, 2);
  vml_Modo = Consulta;
  RefrescarDatos();
  DefinoGrilla();
  EstablecerModo();
}

void VentanaSeccion::Form_Activate() {
  if (vml_Modo == Alta || vml_Modo == Modificacion) return;
  RefrescarDatos();
  EstablecerModo();
}

bool VentanaSeccion::GuardarDatos() {
  if (!Validar()) return false;
  return EnTransaccion([this] { Guardar(); });
}

bool VentanaSeccion::EliminarConPregunta(const QString& pregunta, const std::function<void()>& cuerpo) {
  if (!Pregunta(pregunta)) return false;
  if (!EnTransaccion(cuerpo)) return false;
  vml_Modo = Consulta;
  RefrescarDatos();
  EstablecerModo();
  MostrarFila();
  return true;
}

void VentanaSeccion::OfrecerAlta(const QString& boton, bool hayFila) {
  QWidget* b = Buscar(boton);
  if (!b) return;
  QVariant disenio = b->property("kvxTagDisenio");
  if (!disenio.isValid()) {
    disenio = Tag(b);
    b->setProperty("kvxTagDisenio", disenio);
  }
  QString tag = disenio.toString();
  if (hayFila) {
    for (const char* clave : {"ENABLED=", "VISIBLE="}) {
      const int i = tag.indexOf(QLatin1String(clave));
      if (i < 0) continue;
      const int desde = i + int(qstrlen(clave));
      const int hasta = tag.indexOf(u';', desde);
      tag.replace(desde, (hasta < 0 ? tag.size() : hasta) - desde, QString());
    }
  }
  SetTag(b, tag);
}

long VentanaSeccion::Filas() const {
  ControlDatos* d = Datos();
  return d ? d->RecordCount() : 0;
}

}  // namespace kvx::sections
