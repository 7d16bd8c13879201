# The browser build's make targets, included by the Makefile:
#   make web        the page, its player and the node player into build-web/, and the files a
#                   web site needs into the deploy folder build-web/site/
#   make serve      serves the deploy folder on 127.0.0.1 and prints the address
#   make web-test   the node player against the native one, then the page in chromium
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
# Debian's emscripten finds its JavaScript tools (acorn) only through Debian's node folder.
WEB_ENV = NODE_PATH=$${NODE_PATH:-/usr/share/nodejs}

web:
	@deps=$$(scripts/install-web-deps.sh) && \
	  if [ ! -f $(WEB_BUILD)/CMakeCache.txt ] || ! grep -q "SLATE_WEB_DEPS:PATH=$$deps$$" $(WEB_BUILD)/CMakeCache.txt; then \
	    log=$$(mktemp) && \
	    { $(WEB_ENV) emcmake cmake -S cmake/web -B $(WEB_BUILD) -DSLATE_WEB_DEPS="$$deps" >"$$log" 2>&1 || \
	      { cat "$$log"; rm -f "$$log"; exit 1; }; } && rm -f "$$log"; \
	  fi
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

serve: web
	node scripts/serve-web.mjs $(WEB_BUILD)/site $(WEB_PORT)

# The native player and its end-to-end suites come too: the web tests run those suites on the
# node player and hold both players' output side by side.
web-test: test-build web
	tests/web/run.sh $(BUILD) $(WEB_BUILD)
