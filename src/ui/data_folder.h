#pragma once
// Where the desktop program keeps kalvo.dat. Beside the program only where the
// program has a folder of its own: a build tree (CMake's cache in the program's
// folder or a folder above it) or an unpacked portable folder (the bundled
// set-ups in examples/ beside the program, as the build lays them out), and that
// folder is writable. An installed program, whatever its prefix and whoever runs
// it, shares its folder (/usr/bin, ~/.local/bin) with other programs and keeps
// the file in the user's data folder, which is created when missing. Chosen once,
// when the window opens.
#include <QString>

namespace kalvo {

QString DataFolder(const QString& programFolder);

// The folder of the window opened now: DataFolder() of the program's folder,
// unless this process has been given another. Tests that open windows in
// parallel processes give each process its own, so that one test's run holding
// its kalvo.dat never meets another's.
QString WindowDataFolder();
void SetWindowDataFolder(const QString& folder);

}  // namespace kalvo
