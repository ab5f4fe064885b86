#!/usr/bin/env python3
"""Measures the time service under slow and greedy clients, all on loopback:

  python3 tools/time_service_load.py build/test/zorblet [SLOW] [SECONDS]

starts `zorblet time-service` on a free 127.0.0.1 port, opens SLOW clients (default 100) that
send a header line every 2 s and never finish their request, and 300 that connect and say
nothing, then for SECONDS (default 10) asks ordinary requests one after another on fresh
connections and prints their latency (p50, p99, max). Then it measures requests per second on
one kept-alive connection and on fresh connections, and how long the service takes to stop on
SIGTERM while 8 clients keep sending header lines. Every loop is bounded; it stops by itself.
"""
import os
import signal
import socket
import subprocess
import sys
import threading
import time

REQUEST = b"GET /getdate.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"


def start(binary):
    p = subprocess.Popen([binary, "time-service", "--listen", "127.0.0.1:0"], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL)
    line = p.stdout.readline().decode()
    port = int(line.rsplit(":", 1)[1].split("/")[0])
    # The request log is read away so the service never waits on a full pipe.
    threading.Thread(target=lambda: [None for _ in p.stdout], daemon=True).start()
    return p, port


def read_answer(s):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = s.recv(4096)
        if not chunk:
            return data
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    for line in head.split(b"\r\n"):
        if line.lower().startswith(b"content-length:"):
            length = int(line.split(b":")[1])
    while len(body) < length:
        chunk = s.recv(4096)
        if not chunk:
            break
        body += chunk
    return head


def slow_clients(port, count, stop, interval=2.0):
    socks = []
    for _ in range(count):
        s = socket.create_connection(("127.0.0.1", port))
        s.sendall(b"GET /getdate.php HTTP/1.1\r\n")
        socks.append(s)
    while not stop.wait(interval):
        for i, s in enumerate(socks):
            try:
                s.sendall(b"X-Slow: 1\r\n")
            except OSError:
                # Closed by the service (its deadline or the peer cap): come back as a new one.
                s.close()
                try:
                    socks[i] = socket.create_connection(("127.0.0.1", port))
                    socks[i].sendall(b"GET /getdate.php HTTP/1.1\r\n")
                except OSError:
                    pass
    for s in socks:
        s.close()


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(len(values) * p))]


def main():
    binary = sys.argv[1]
    slow = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    p, port = start(binary)
    try:
        stop = threading.Event()
        t = threading.Thread(target=slow_clients, args=(port, slow, stop))
        t.start()
        idle = [socket.create_connection(("127.0.0.1", port)) for _ in range(300)]
        time.sleep(0.5)
        latencies, failed = [], 0
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            t0 = time.monotonic()
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
                    s.sendall(REQUEST)
                    ok = read_answer(s).startswith(b"HTTP/1.1 200")
            except OSError:
                ok = False
            latencies.append((time.monotonic() - t0) * 1000)
            failed += not ok
            time.sleep(0.01)
        stop.set()
        t.join()
        for s in idle:
            s.close()
        print(f"{slow} slow + 300 idle clients: {len(latencies)} ordinary requests, {failed} failed, "
              f"latency p50 {percentile(latencies, 0.5):.2f} ms, p99 {percentile(latencies, 0.99):.2f} ms, "
              f"max {max(latencies):.2f} ms")

        n = 5000
        with socket.create_connection(("127.0.0.1", port)) as s:
            t0 = time.monotonic()
            done = 0
            while done < n:
                s.sendall(REQUEST)
                head = read_answer(s)
                done += 1
                if b"Connection: close" in head:
                    s.close()
                    s = socket.create_connection(("127.0.0.1", port))
            keep = n / (time.monotonic() - t0)
        t0 = time.monotonic()
        for _ in range(n):
            with socket.create_connection(("127.0.0.1", port)) as s:
                s.sendall(REQUEST)
                read_answer(s)
        fresh = n / (time.monotonic() - t0)
        print(f"kept-alive: {keep:.0f} requests/s (100 a connection); fresh connections: {fresh:.0f} requests/s")
    finally:
        p.send_signal(signal.SIGTERM)
        p.wait(10)

    p, port = start(binary)
    stop = threading.Event()
    t = threading.Thread(target=slow_clients, args=(port, 8, stop, 0.01))
    t.start()
    time.sleep(1)
    t0 = time.monotonic()
    p.send_signal(signal.SIGTERM)
    try:
        code = p.wait(40)
        print(f"stop on SIGTERM with 8 clients sending: {(time.monotonic() - t0) * 1000:.0f} ms, exit {code}")
    except subprocess.TimeoutExpired:
        print("stop on SIGTERM with 8 clients sending: still up after 40 s")
        p.kill()
    stop.set()
    t.join()


if __name__ == "__main__":
    main()
