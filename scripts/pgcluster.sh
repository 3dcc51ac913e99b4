# Sourced by scripts/test and scripts/bench: a throwaway PostgreSQL 15 cluster
# in a temporary folder, on a free loopback port, removed by pg_cluster_stop.
# Exports DOVREL_PG_HOST, DOVREL_PG_PORT and DOVREL_PG_USER for the tests.
# PG_SERVER_OPTIONS, when set, adds its "-c name=value" settings to the server's.

PG_BIN=/usr/lib/postgresql/15/bin

# A free loopback port, looked for from a random point of the range so that
# two runs starting at once rarely try the same one.
pg_free_port()
{
    local first=$(( 55432 + RANDOM % 100 )) i port
    for i in $(seq 0 99); do
        port=$(( 55432 + (first - 55432 + i) % 100 ))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

pg_as_owner()
{
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

pg_cluster_start()
{
    PG_DIR="$(mktemp -d /tmp/dovrel-pg.XXXXXX)"
    chmod 755 "$PG_DIR"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$PG_DIR"
    pg_as_owner "$PG_BIN/initdb" -D "$PG_DIR/data" -U dovrel -A trust -E UTF8 --locale=C.UTF-8 >/dev/null
    # Another run may take the port between the look and the start: try again
    # on another one.
    local attempt
    for attempt in 1 2 3 4 5; do
        PG_PORT="$(pg_free_port)"
        if pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/log" -w \
            -o "-p $PG_PORT -k $PG_DIR -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200 ${PG_SERVER_OPTIONS:-}" \
            start >/dev/null; then
            break
        fi
        if [ "$attempt" -eq 5 ]; then
            cat "$PG_DIR/log" >&2
            return 1
        fi
    done
    export DOVREL_PG_HOST=127.0.0.1 DOVREL_PG_PORT="$PG_PORT" DOVREL_PG_USER=dovrel
    echo "PostgreSQL test cluster on 127.0.0.1:$PG_PORT"
}

pg_cluster_stop()
{
    [ -n "${PG_DIR:-}" ] || return 0
    pg_as_owner "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$PG_DIR"
}
