#!/bin/sh
# The node build of the player, run like the native one: slate-node [OPTION ...] [N|n] [LESSON ...]
# Node's own fetch would try to load the .wasm beside it as a URL, so it is turned off.
exec node --no-experimental-fetch "$(dirname "$0")/slate-node.js" "$@"
