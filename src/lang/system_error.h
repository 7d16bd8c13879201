// The system's reasons for a failed file operation in the run's language: the C library says
// them in English whatever the locale (it has no Hebrew), so the catalogs carry the reasons a
// file operation of the player or a tool can meet.
#pragma once

#include <string>

namespace slate::lang {

// What the C library says of the error number `error` (strerror's words), in the run's language:
// translated when the catalogs know the words, as the C library says them otherwise.
std::string SystemErrorText(int error);

}  // namespace slate::lang
