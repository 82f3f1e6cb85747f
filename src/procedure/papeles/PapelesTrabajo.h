#pragma once
// The work papers of forms 901 and 918: the sheet stage fills the scratch
// tables A901 and A901b with one column group per declared row (seven to a
// sheet), then two reports are run through the procedure list's report
// control: sheet 1 over those tables, sheet 2 with the professional's data.

namespace kvx::report {
class CReporte;
}

namespace kvx::procedure {

// For the procedure of the list's current row (vgd_Cuit, vgl_IdTramite, vgl_IdSubtra).
void ImprimirPapelesTrabajo();

// The sheet stage alone; answers the parcel of the last row read (0 when none).
long LlenarHojasPapeles();
// The printing stage alone, with that parcel.
void ImprimirHojasPapeles(long ultimoOrdinal);

// The report control of the procedure list (GenericRpt); it keeps the
// settings of the last run.
kvx::report::CReporte& GenericRpt();

// Puts ImprimirPapelesTrabajo behind the list's print button (also done at
// start-up when this library is linked into the program).
void InstalarPapeles();

}  // namespace kvx::procedure
