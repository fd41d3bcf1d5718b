#!/usr/bin/env bash
# Fails, printing the loop, when includes go round in a circle anywhere in the
# tree, seen three ways: file by file; with each engine library taken as one
# (engine/core, engine/services, the scene library of engine/nodes, actions
# and runtime, engine/render); with each scene group (scenes/arcade, menus,
# puzzle, wedding) taken as one. A file outside the libraries or groups stays
# a node of its own, so the scene table's header (which includes no group)
# and its implementation (which includes them all) are two nodes and make no
# loop; a group that reaches itself through such a file (a group includes the
# table's header, which includes the group) does.
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
        sed 's|^\./||')
fi

# Every include of the project as "FROM TO", both forms: a quoted one is looked
# up beside the file first, then from the root; an angle-bracket one only from
# the root. Includes that name no file of the tree (the system's, a generated
# header) are left out.
edges() {
    local f dir path
    for f in "${files[@]}"; do
        [ -f "$f" ] || continue
        dir=$(dirname "$f")
        while read -r path; do
            if [ -f "$dir/$path" ]; then
                echo "$f $(tidy "$dir/$path")"
            elif [ -f "$path" ]; then
                echo "$f $(tidy "$path")"
            fi
        done < <(sed -n -E 's/^\s*#\s*include\s*"([^"]+)".*/\1/p' "$f")
        while read -r path; do
            if [ -f "$path" ]; then echo "$f $(tidy "$path")"; fi
        done < <(sed -n -E 's/^\s*#\s*include\s*<([^>]+)>.*/\1/p' "$f")
    done
}

# A path as the file list spells it: no "./", no "dir/..".
tidy() {
    local p=$1 parts=() out=() part
    IFS=/ read -r -a parts <<<"$p"
    for part in "${parts[@]}"; do
        case $part in
            . | '') ;;
            ..) [ ${#out[@]} -gt 0 ] && unset 'out[-1]' ;;
            *) out+=("$part") ;;
        esac
    done
    local IFS=/
    echo "${out[*]}"
}

# Reads "FROM TO" lines and prints every strongly connected set of nodes as one
# loop through it, each step with an include that makes it. `unit` names how
# files are gathered into nodes: file, module or group.
findLoops() {
    awk -v unit="$1" '
    function nodeOf(f, parts) {
        if (unit == "module" && f ~ /^engine\/(nodes|actions|runtime)\//) {
            # One library: nodes, their actions and the runtime that runs
            # them use each other at every turn.
            f = "engine/scene"
        } else if (unit == "module" && f ~ /^engine\/[^\/]+\//) {
            split(f, parts, "/")
            f = "engine/" parts[2]
        } else if (unit == "group" && f ~ /^scenes\/[^\/]+\//) {
            split(f, parts, "/")
            f = "scenes/" parts[2]
        } else if (unit != "file") {
            return f
        }
        gathered[f] = 1
        return f
    }
    function addNode(n) {
        if (!(n in known)) {
            known[n] = 1
            order[++count] = n
        }
    }
    # Tarjan: every node reached from v gets its index; a node whose lowest
    # reachable index is its own closes a set.
    function connect(v,    i, w, first) {
        index_[v] = low[v] = ++counter
        stack[++top] = v
        onStack[v] = 1
        for (i = 1; i <= degree[v]; i++) {
            w = next_[v, i]
            if (!(w in index_)) {
                connect(w)
                if (low[w] < low[v]) low[v] = low[w]
            } else if (onStack[w] && index_[w] < low[v]) {
                low[v] = index_[w]
            }
        }
        if (low[v] == index_[v]) {
            # A loop of files alone, outside every module or group, is the
            # file-by-file pass to report.
            sets++
            first = ""
            do {
                w = stack[top--]
                onStack[w] = 0
                setOf[w] = sets
                size[sets]++
                if (w in gathered) first = w
            } while (w != v)
            if (size[sets] > 1 && first != "") printSet(sets)
        }
    }
    # The shortest loop through each module, group or file of the set, and
    # every two that include each other directly; each loop once.
    function printSet(s,    i, j, v, w, path) {
        for (i = 1; i <= count; i++)
            if (setOf[order[i]] == s && order[i] in gathered) printLoop(order[i], s)
        for (i = 1; i <= count; i++) {
            v = order[i]
            if (setOf[v] != s) continue
            for (j = 1; j <= degree[v]; j++) {
                w = next_[v, j]
                if (v < w && (w, v) in why) printPair(v, w)
            }
        }
        if (size[s] > 2) {
            path = ""
            for (i = 1; i <= count; i++) if (setOf[order[i]] == s) path = path " " order[i]
            printf "    (all of%s reach each other)\n", path
        }
    }
    # The shortest way from start back to start inside its set (breadth first).
    function printLoop(start, s,    head, tail, i, v, w, found, n) {
        delete came
        head = tail = 1
        queue[1] = start
        found = 0
        while (head <= tail && !found) {
            v = queue[head++]
            for (i = 1; i <= degree[v]; i++) {
                w = next_[v, i]
                if (setOf[w] != s) continue
                if (w == start) { came[start] = v; found = 1; break }
                if (!(w in came)) { came[w] = v; queue[++tail] = w }
            }
        }
        # came[] points backwards; turn it round into way[1] = start, ...,
        # way[n + 1] = start again.
        n = 1
        for (v = came[start]; v != start; v = came[v]) n++
        way[1] = way[n + 1] = start
        i = n
        for (v = came[start]; v != start; v = came[v]) way[i--] = v
        report(n)
    }
    function printPair(v, w) {
        way[1] = way[3] = v
        way[2] = w
        report(2)
    }
    # Prints the loop way[1] -> ... -> way[n + 1] (= way[1]) with an include for
    # each step, unless it was printed from another of its nodes: written from
    # its smallest node, a loop is one key.
    function report(n,    i, low_, key, path) {
        low_ = 1
        for (i = 2; i <= n; i++) if (way[i] < way[low_]) low_ = i
        key = ""
        for (i = 0; i < n; i++) key = key " " way[(low_ - 1 + i) % n + 1]
        if (key in printed) return
        printed[key] = 1
        path = way[1]
        for (i = 2; i <= n + 1; i++) path = path " -> " way[i]
        loops++
        printf "loop: %s\n", path
        for (i = 1; i <= n; i++) printf "    %s\n", why[way[i], way[i + 1]]
    }
    {
        a = nodeOf($1)
        b = nodeOf($2)
        if (a == b) next
        addNode(a)
        addNode(b)
        if (!((a, b) in why)) {
            why[a, b] = $1 " includes " $2
            next_[a, ++degree[a]] = b
        }
    }
    END {
        for (i = 1; i <= count; i++)
            if (!(order[i] in index_)) connect(order[i])
        exit loops > 0
    }'
}

all=$(edges | LC_ALL=C sort -u)
bad=0
for unit in file group module; do
    if out=$(findLoops "$unit" <<<"$all"); then
        echo "no loop among the ${unit}s"
    else
        echo "${unit}s include each other:"
        echo "$out"
        bad=1
    fi
done
exit $bad
