# The two commands of the README. Each installs what a fresh Debian machine lacks, configures and
# builds, then starts the game or runs the whole test suite offscreen.
BUILD    ?= build
JOBS     ?= $(shell nproc)
SANITIZE ?= 0
PACKAGES := cmake g++ make qt6-base-dev qt6-translations-l10n libasound2-dev fonts-liberation libgtest-dev \
            libgmock-dev zlib1g-dev libbenchmark-dev python3 zip clang libclang-rt-14-dev liblnk-utils \
            poppler-utils
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: run test build media configure deps clean

run: build
	cd $(BUILD)/Tavelin && ./Merolin

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Install media for Tavelin in $(BUILD)/media (start it with $(BUILD)/media/INSTALL).
media: build
	cmake --build $(BUILD) --target install_media

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTAVELIN_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	  | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

clean:
	rm -rf $(BUILD)
