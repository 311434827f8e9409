#!/bin/sh
# `make run` without a display starts the program under xvfb-run; with one, it starts it directly.
set -eu
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shim" "$work/build/bin"
cat >"$work/shim/xvfb-run" <<SHIM
#!/bin/sh
echo "xvfb-run \$*" >>"$work/started"
SHIM
cat >"$work/build/bin/vexa2013" <<SHIM
#!/bin/sh
echo "vexa2013 DISPLAY=\${DISPLAY:-}" >>"$work/started"
SHIM
chmod +x "$work/shim/xvfb-run" "$work/build/bin/vexa2013"

run() {
    : >"$work/started"
    # -o build: the build step counts as done, so only the start is tried
    env PATH="$work/shim:$PATH" "$@" make -s -C "$source_dir" -o build run BUILD_DIR="$work/build" >/dev/null
}

run env -u DISPLAY -u WAYLAND_DISPLAY
if ! grep -q "^xvfb-run -a $work/build/bin/vexa2013\$" "$work/started"; then
    echo "without a display, make run started:"; cat "$work/started"; exit 1
fi

run env DISPLAY=:7
if ! grep -qx "vexa2013 DISPLAY=:7" "$work/started" || grep -q xvfb-run "$work/started"; then
    echo "with a display, make run started:"; cat "$work/started"; exit 1
fi
echo ok
