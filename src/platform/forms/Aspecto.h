#pragma once
// How the program looks and speaks before its first window: Qt's own texts
// (standard buttons, file and folder dialogs, context menus) in Spanish, and
// the application font the windows were designed for.

class QApplication;
class QString;
class QStyle;

namespace kvx::forms {

// The windows are laid out in twips at 15 twips a pixel for an 8-point font:
// the font is a narrow sans (Debian's fonts-urw-base35) at that size in
// pixels, so the captions fit the sizes of the design whatever the screen's
// DPI says.
constexpr int kPixelesFuente = 11;
const char* FamiliaFuente();

// Loads Qt's Spanish translations (Debian's qt6-translations-l10n) into the
// application; answers false when they are not installed. Once per process.
bool CargarTraduccionesQt();
// Sets the application font.
void EstablecerFuente();
// The focus drawn where the keys are, plain to see: a dotted frame in the
// text's colour around a check box's or an option's caption and inside a
// closed combo (the style draws its own faint one only after a key has moved
// the focus in that window, and a combo's only as a tinted border), and the
// menu bar's item the keys stand on highlighted as an open one is (the
// style highlights it only while its menu is open). Installed once, over the
// application's style.
void EstablecerEstilo();
// All of them, with the accessible interfaces of the windows and the keys
// held with Alt or Ctrl as the Windows controls answer them (Teclado.h), as
// the program's start does.
void AplicarAspecto();

}  // namespace kvx::forms
