#!/usr/bin/env bash
# A private desktop sound server for the tests: PipeWire with its PulseAudio front end, a null sink as
# the default output and a remapped monitor of it as the default input (Qt Multimedia lists no monitor
# sources as inputs). Everything lives in a fresh XDG_RUNTIME_DIR and is stopped by process id.
#
#   source scripts/geluidserver.sh start    start it and export XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS
#   scripts/geluidserver.sh stop            stop the server started above (uses the exported XDG_RUNTIME_DIR)
#   scripts/geluidserver.sh run CMD ARGS    start it, run CMD with it, stop it; exits with CMD's exit code
#
# Needs the Debian packages pipewire pipewire-pulse wireplumber pulseaudio-utils dbus.

_kwgs_log() { echo "geluidserver: $*" >&2; }

# Waits until the command succeeds, at most about $1 tenths of a second.
_kwgs_wacht() {
    local n=$1
    shift
    while ((n-- > 0)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

_kwgs_stop() {
    local dir=${XDG_RUNTIME_DIR:-}
    local pids=$dir/kw-geluidserver.pids
    if [[ -z $dir || ! -f $pids ]]; then
        _kwgs_log "no server of this script in XDG_RUNTIME_DIR=${dir:-(unset)}"
        return 1
    fi
    local pid
    local -a alle=()
    while read -r pid; do
        [[ $pid =~ ^[0-9]+$ ]] && alle+=("$pid")
    done <"$pids"
    for pid in "${alle[@]}"; do kill -TERM "$pid" 2>/dev/null; done
    local n=30
    for pid in "${alle[@]}"; do
        while kill -0 "$pid" 2>/dev/null && ((n-- > 0)); do sleep 0.1; done
        kill -KILL "$pid" 2>/dev/null
    done
    rm -f "$pids"
    # The folder is ours (made by start): remove it with the sockets and the log.
    if [[ -f $dir/kw-geluidserver.map ]]; then
        rm -rf -- "$dir"
    fi
    return 0
}

_kwgs_start() {
    local cmd
    for cmd in dbus-daemon pipewire wireplumber pipewire-pulse pactl; do
        if ! command -v "$cmd" >/dev/null 2>&1; then
            _kwgs_log "$cmd is missing (install pipewire pipewire-pulse wireplumber pulseaudio-utils dbus)"
            return 1
        fi
    done

    local dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/kw-geluid.XXXXXX") || return 1
    chmod 700 "$dir"
    : >"$dir/kw-geluidserver.map"
    : >"$dir/kw-geluidserver.pids"
    export XDG_RUNTIME_DIR=$dir
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/bus
    # Never let a client start a PulseAudio daemon of its own.
    export PULSE_RUNTIME_PATH=$dir/pulse
    unset PULSE_SERVER

    local log=$dir/kw-geluidserver.log
    dbus-daemon --session --fork --nopidfile --print-pid=3 --address="$DBUS_SESSION_BUS_ADDRESS" \
        3>>"$dir/kw-geluidserver.pids" >>"$log" 2>&1 </dev/null
    if ! _kwgs_wacht 50 test -S "$dir/bus"; then
        _kwgs_log "the session bus did not start (see $log)"
        _kwgs_stop
        return 1
    fi

    pipewire >>"$log" 2>&1 </dev/null &
    echo $! >>"$dir/kw-geluidserver.pids"
    _kwgs_wacht 50 test -S "$dir/pipewire-0"
    wireplumber >>"$log" 2>&1 </dev/null &
    echo $! >>"$dir/kw-geluidserver.pids"
    pipewire-pulse >>"$log" 2>&1 </dev/null &
    echo $! >>"$dir/kw-geluidserver.pids"

    if ! _kwgs_wacht 100 pactl info; then
        _kwgs_log "the sound server did not answer (see $log)"
        _kwgs_stop
        return 1
    fi
    if ! pactl load-module module-null-sink sink_name=nullsink >>"$log" 2>&1 ||
        ! _kwgs_wacht 50 pactl set-default-sink nullsink ||
        ! pactl load-module module-remap-source master=nullsink.monitor source_name=micremap >>"$log" 2>&1 ||
        ! _kwgs_wacht 50 pactl set-default-source micremap; then
        _kwgs_log "could not set up the null sink and its input (see $log)"
        _kwgs_stop
        return 1
    fi
    # The defaults are taken by the session manager a moment later: wait until they show.
    if ! _kwgs_wacht 100 _kwgs_standaard nullsink micremap; then
        _kwgs_log "the null sink and its input did not become the defaults (see $log)"
        _kwgs_stop
        return 1
    fi
    _kwgs_log "started in $dir"
    return 0
}

_kwgs_standaard() {
    [[ $(pactl get-default-sink 2>/dev/null) == "$1" && $(pactl get-default-source 2>/dev/null) == "$2" ]]
}

_kwgs_run() {
    if (($# == 0)); then
        _kwgs_log "run: no command given"
        return 2
    fi
    _kwgs_start || return 1
    # Whatever ends this script (a signal, or a closed pipe for its messages) stops the server first.
    trap '_kwgs_stop; exit 130' INT
    trap '_kwgs_stop; exit 143' TERM
    trap '_kwgs_stop; exit 129' HUP
    trap '_kwgs_stop 2>/dev/null; exit 141' PIPE
    local rc=0
    "$@" || rc=$?
    trap - INT TERM HUP PIPE
    _kwgs_stop
    return "$rc"
}

_kwgs_main() {
    case ${1:-} in
    start) _kwgs_start ;;
    stop) _kwgs_stop ;;
    run)
        shift
        _kwgs_run "$@"
        ;;
    *)
        echo "usage: source $0 start | $0 stop | $0 run COMMAND [ARGS...]" >&2
        return 2
        ;;
    esac
}

if [[ ${BASH_SOURCE[0]} != "$0" ]]; then
    # Sourced: keep the exports in the caller's shell, never exit it.
    _kwgs_main "$@"
else
    _kwgs_main "$@"
    exit $?
fi
