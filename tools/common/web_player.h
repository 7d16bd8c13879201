// The web player's deploy folder (the page, the player and its precompressed copies, as make web
// writes it), which the tools that put courses on the web take whole or in part.
#pragma once

#include <filesystem>
#include <string>

namespace slate::tools {

// The folder of the running program's file.
std::filesystem::path ProgramFolder();

// Where an install puts the web player: PREFIX/share/slate/web beside PREFIX/bin.
std::filesystem::path InstalledWebPlayer();

// Why `dir` is not the web player's deploy folder (make web writes it), or empty.
std::string WebPlayerProblem(const std::filesystem::path& dir);

}  // namespace slate::tools
