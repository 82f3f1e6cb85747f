#pragma once
// The keys held with Alt or Ctrl, as the Windows controls the windows stand
// for answer them. On Windows a key with Alt held is a system key: it goes to
// the menu bar's mnemonics and the window's accelerators (the underlined
// letters of its buttons, its own shortcuts) and no control types it, moves
// its selection with it or changes its value by it. Qt instead hands an Alt
// key that no shortcut took to the focused control as a typed key: a line
// edit inserts its letter, a combo chooses the entry that starts with it, a
// list or an option group moves with Alt and an arrow. The filter installed
// here gives the controls of every window the Windows answer:
//  - a key with Alt held (and not Ctrl), once no shortcut took it, reaches no
//    control; a combo's Alt+Down and Alt+Up open (or close) its list, and
//    Alt+Backspace in a text entry undoes, as Ctrl+Z;
//  - a key with Ctrl held (and not Alt) keeps what it does in the control
//    (Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Ctrl+A, Ctrl and an arrow...) and
//    types nothing and searches nothing; it moves no combo's choice (the
//    text of an editable combo takes Ctrl+Home, Ctrl+End...);
//  - Ctrl and Alt together are AltGr on a Windows keyboard (the Spanish
//    keyboard's "@", "#", "€", "[", ...): a typed character, checked as any
//    other.
// Qt's own file dialogs (the common dialogs, which have their own Alt keys),
// popups (a combo's open list, a menu) and the help pages keep Qt's keys.

#include <Qt>

namespace kvx::forms {

// Whether keys held with these modifiers are a shortcut, not a character
// typed: Ctrl or Alt without the other, or the Windows key.
bool EsAtajo(Qt::KeyboardModifiers modificadores);

// Installs the filter on the application, once (the windows' base does it at
// its first window, the program's start with its look).
void InstalarTeclado();

}  // namespace kvx::forms
