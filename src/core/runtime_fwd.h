// The context's name alone, for the headers of operations that take it: they need no more of it.
#pragma once

namespace slate {
struct Runtime;
}
