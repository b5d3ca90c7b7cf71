# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by tools/libjpeg.sh and tools/fresh-machine.sh, and by their tests through
# tools/script-check.sh. Adds source (deb-src) entries beside the machine's binary ones, for
# apt-get source, and finds a release's archive. Reads the apt configuration under $APT_ROOT
# (the machine's own when empty), in either form: deb822 (sources.list.d/*.sources) and
# one-line (sources.list and sources.list.d/*.list); either, both or none of the files may exist.

# Fills the caller's deb822 and oneline arrays with the files of each form under $dir that exist.
apt_source_files() {
  local file
  for file in "$dir"/sources.list.d/*.sources; do [ -f "$file" ] && deb822+=("$file"); done
  for file in "$dir"/sources.list "$dir"/sources.list.d/*.list; do [ -f "$file" ] && oneline+=("$file"); done
  return 0
}

# Prints the caller's deb822 files, each stanza ending in a blank line, so that awk can read
# them a stanza a record.
apt_stanzas() {
  local file
  for file in "${deb822[@]}"; do cat "$file" && echo; done
}

# Whether a source entry is configured already.
apt_has_deb_src() {
  local dir=${APT_ROOT:-}/etc/apt
  local -a deb822=() oneline=()
  apt_source_files
  grep -qs '^Types:.*deb-src' /dev/null "${deb822[@]}" || grep -qs '^[[:space:]]*deb-src' /dev/null "${oneline[@]}"
}

# Writes korvalen-deb-src.sources and/or korvalen-deb-src.list into sources.list.d: the same
# URIs, suites, components and keyring as each enabled binary entry whose URI is one of
# SERVING (one a line). Returns 1 with a message when no entry matches.
apt_add_deb_src() { # serving
  local dir=${APT_ROOT:-}/etc/apt stanzas lines
  local -a deb822=() oneline=()
  apt_source_files
  stanzas=$(apt_stanzas |
    awk -v serving="$1" 'BEGIN { RS = ""; n = split(serving, uri, "\n") }
      /(^|\n)Types:([^\n]* )?deb( |\n|$)/ && !/(^|\n)Enabled: *no/ {
        for (i = 1; i <= n; i++) if (index($0 "\n", " " uri[i] "\n") || index($0 "\n", " " uri[i] "/\n") ||
          index($0, " " uri[i] " ") || index($0, " " uri[i] "/ ")) {
          out = ""; lines = split($0, line, "\n")
          for (j = 1; j <= lines; j++) if (line[j] !~ /^#/)
            out = out (line[j] ~ /^Types:/ ? "Types: deb-src" : line[j]) "\n"
          print out; break
        }
      }')
  lines=$(cat /dev/null "${oneline[@]}" |
    awk -v serving="$1" 'BEGIN { n = split(serving, uri, "\n") }
      $1 == "deb" { for (i = 1; i <= n; i++) if (index($0 " ", " " uri[i] " ") || index($0 " ", " " uri[i] "/ ")) { sub(/^deb/, "deb-src"); print; break } }')
  if [ -z "$stanzas$lines" ]; then
    echo "No apt source entry in $dir serves ${1//$'\n'/ }" >&2
    return 1
  fi
  [ -z "$stanzas" ] || ${sudo[@]+"${sudo[@]}"} tee "$dir/sources.list.d/korvalen-deb-src.sources" <<<"$stanzas" >/dev/null
  [ -z "$lines" ] || ${sudo[@]+"${sudo[@]}"} tee "$dir/sources.list.d/korvalen-deb-src.list" <<<"$lines" >/dev/null
}

# Prints the URI of the first enabled binary entry that serves SUITE's main component: the
# archive a new root of that release is made from. Returns 1 with a message when none does.
apt_mirror() { # suite
  local dir=${APT_ROOT:-}/etc/apt uri
  local -a deb822=() oneline=()
  apt_source_files
  uri=$(apt_stanzas |
    awk -v suite="$1" 'BEGIN { RS = "" }
      /(^|\n)Types:([^\n]* )?deb( |\n|$)/ && !/(^|\n)Enabled: *no(\n|$)/ {
        uris = ""; suites = ""; components = ""
        lines = split($0, line, "\n")
        for (j = 1; j <= lines; j++) {
          if (line[j] ~ /^URIs:/) uris = substr(line[j], 6)
          if (line[j] ~ /^Suites:/) suites = " " substr(line[j], 8) " "
          if (line[j] ~ /^Components:/) components = " " substr(line[j], 12) " "
        }
        if (index(suites, " " suite " ") && index(components, " main ")) { split(uris, u, " "); print u[1]; exit }
      }')
  [ -n "$uri" ] || uri=$(cat /dev/null "${oneline[@]}" |
    awk -v suite="$1" '$1 == "deb" {
        i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        if ($(i + 1) != suite) next
        for (c = i + 2; c <= NF; c++) if ($c == "main") { print $i; exit }
      }')
  if [ -z "$uri" ]; then
    echo "No enabled apt source entry in $dir serves $1 main" >&2
    return 1
  fi
  echo "${uri%/}"
}
