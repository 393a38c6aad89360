# A private apt configuration that fetches source packages: its own sources list with
# one deb-src line for the Debian archive the system installs from, and its own state
# and cache folders. The system's apt configuration and lists stay exactly as they are.

# Prints "URI SUITE KEYRING" of the system's first Debian archive entry (a release
# suite, not -updates or -security), from the one-line or the deb822 source lists.
system_debian_archive() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    awk '$1 == "deb" {
           keyring = "/usr/share/keyrings/debian-archive-keyring.gpg"; n = 2
           if ($2 ~ /^\[/) {
             for (; n <= NF; n++) {
               if ($n ~ /signed-by=/) { keyring = $n; sub(/.*signed-by=/, "", keyring); sub(/\]$/, "", keyring) }
               if ($n ~ /\]$/) break
             }
             n++
           }
           if ($(n + 1) !~ /-/) { print $n, $(n + 1), keyring; exit }
         }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk 'function flush() {
           if (types ~ /(^| )deb( |$)/ && uri != "" && suite != "") print uri, suite, keyring
           types = ""; uri = ""; suite = ""; keyring = "/usr/share/keyrings/debian-archive-keyring.gpg"
         }
         BEGIN { flush() }
         /^[ \t]*$/ { flush(); next }
         $1 == "Types:" { types = $0; sub(/^Types:[ \t]*/, "", types) }
         $1 == "URIs:" { uri = $2 }
         $1 == "Suites:" { for (i = 2; i <= NF; i++) if ($i !~ /-/) { suite = $i; break } }
         $1 == "Signed-By:" { keyring = $2 }
         END { flush() }' "$file"
  done
}

private_apt_options() {
  local apt=$1
  local options=(
    -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State=$apt/state" -o "Dir::State::Lists=$apt/state/lists"
    -o "Dir::Cache=$apt/cache" -o "Dir::Cache::Archives=$apt/cache/archives"
    -o "Debug::NoLocking=1")
  # apt downloads as its own user when it can; that user cannot write a root-owned
  # cache in a home folder.
  [[ $(id -u) -eq 0 ]] && options+=(-o "APT::Sandbox::User=root")
  printf '%s\n' "${options[@]}"
}

private_apt_get() {
  local apt=$1; shift
  local options
  mapfile -t options < <(private_apt_options "$apt")
  apt-get -qq "${options[@]}" "$@"
}

private_apt_update() {
  local apt=$1 archive
  mkdir -p "$apt/sources.list.d" "$apt/state/lists/partial" "$apt/cache/archives/partial"
  archive=$(system_debian_archive | head -n 1)
  if [[ -z $archive ]]; then
    echo "build-windows.sh: no Debian archive found in /etc/apt/sources.list(.d)" >&2
    exit 1
  fi
  read -r uri suite keyring <<<"$archive"
  echo "deb-src [signed-by=$keyring] $uri $suite main" >"$apt/sources.list"
  private_apt_get "$apt" update
}

# The .dsc file name (name_version.dsc) `apt-get source` would fetch for a source package.
private_apt_source_version() {
  local apt=$1 package=$2
  private_apt_get "$apt" source --only-source --print-uris "$package" | awk '$2 ~ /\.dsc$/ { print $2 }'
}
