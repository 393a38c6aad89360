# Running the Windows programs under Wine, on a virtual X display, without a click
# anywhere: a private Wine prefix in the cache folder, Wine's crash dialog switched off
# (it waits for a click), no Mono or Gecko install offered, and every run bounded by
# `timeout`.

# Makes the prefix once and exports what every run needs.
wine_prepare() {
  local cache=$1
  export WINEPREFIX=$cache/wineprefix
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [[ ! -f $WINEPREFIX/korvex-ready ]]; then
    mkdir -p "$WINEPREFIX"
    timeout 300 wineboot --init >/dev/null 2>&1
    timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    timeout 120 wineserver --wait
    touch "$WINEPREFIX/korvex-ready"
  fi
  # A Japanese Windows has its gothic faces in the Fonts folder; Wine's prefix gets
  # Debian's IPA Gothic there, for the engine's face matcher to find.
  local fonts=$WINEPREFIX/drive_c/windows/Fonts
  if [[ -d $fonts && ! -f $fonts/ipag.ttf ]]; then
    cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf "$fonts/"
  fi
}

# Runs a program under Wine on its own virtual X display, at most `seconds` long:
#   wine_run SECONDS PROGRAM.exe [ARGUMENTS ...]
wine_run() {
  local seconds=$1; shift
  timeout --kill-after=10 "$seconds" xvfb-run -a -s "-screen 0 1024x768x24" wine "$@"
}
