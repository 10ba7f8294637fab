#!/bin/sh
# Installs what building and running need on Debian 12 and, with --tests,
# what the test suites and benchmarks need besides (GoogleTest, Google
# Benchmark, GNU time for the station benchmark's script, the independent
# readers of what the system writes: ezdxf, openpyxl, xlwt, PIL, LibreCAD,
# dxflib). The main job installs only the first. Idempotent.
set -e
PACKAGES="cmake ninja-build g++ pkg-config git ccache
  libsqlite3-dev libboost-regex-dev libboost-dev libmuparser-dev
  unixodbc unixodbc-dev libsqliteodbc tdsodbc sqlite3
  libxlsxwriter-dev libminizip-dev libpugixml-dev libfreexl-dev zlib1g-dev
  libcairo2-dev libstb-dev fonts-wqy-microhei fonts-dejavu-core nlohmann-json3-dev
  libedit-dev
  qt6-base-dev xvfb xauth"
if [ "$1" = --tests ]; then
  PACKAGES="$PACKAGES
  libgtest-dev libgmock-dev libbenchmark-dev libdxflib-dev time
  python3 python3-ezdxf python3-openpyxl python3-xlwt python3-pil librecad"
fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq $missing
fi
