#pragma once
// Font families as the user stored them and as this machine draws them.
// Puzzles and settings written on other systems name families that Linux
// desktops rarely install (Arial, Times New Roman, Courier New); each is
// drawn with an installed family of the same metrics, while the stored name
// stays as it was chosen.

#include <QString>

namespace tessaro {

// The installed family that draws `family`: the family itself when it is
// installed, else its metric-compatible substitute, else the family that
// the font configuration picks for it. Without a GUI application (the
// command-line tools) the name comes back unchanged.
QString installedFamily(const QString &family);

// The family to store after a font dialog returned `chosen` for a setting
// that named `stored`: the stored name while the user kept its family.
QString storedFamily(const QString &stored, const QString &chosen);

} // namespace tessaro
