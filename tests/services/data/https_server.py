# A small HTTPS server on the loopback address for the configuration download test.
# Usage: https_server.py ROOT CERT KEY. Prints "PORT PID" once it listens; serves ROOT until
# it is sent SIGTERM.
import http.server
import os
import ssl
import sys

root, cert, key = sys.argv[1:4]
os.chdir(root)


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], os.getpid(), flush=True)
server.serve_forever()
