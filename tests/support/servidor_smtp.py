#!/usr/bin/python3
"""A mail server on 127.0.0.1 for the tests (aiosmtpd): keeps each message received as PASTA/NNN.eml with its
envelope recipients in PASTA/NNN.rcpt and every command line it reads in PASTA/comandos.txt, optionally asks for
a login, serves implicit TLS, offers SMTPUTF8, refuses given recipients and answers a message's final "." only
some seconds after keeping it (a server that scans content). Prints "pronto" once it listens and
runs until SIGTERM."""
import argparse
import asyncio
import logging
import os
import signal
import ssl

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

p = argparse.ArgumentParser()
p.add_argument("--porta", type=int, required=True)
p.add_argument("--pasta", required=True)
p.add_argument("--usuario")
p.add_argument("--senha")
p.add_argument("--cert")
p.add_argument("--chave")
p.add_argument("--recusar", action="append", default=[])
p.add_argument("--smtputf8", action="store_true")
p.add_argument("--atrasar-confirmacao", type=float, default=0)
a = p.parse_args()


class Comandos(logging.Handler):
    """aiosmtpd logs each line it reads outside DATA (AUTH data masked): the lines as the server split them."""

    def emit(self, registro):
        if registro.msg.startswith("_handle_client readline"):
            with open(os.path.join(a.pasta, "comandos.txt"), "ab") as f:
                f.write(registro.args[0].rstrip(b"\r\n") + b"\n")


log = logging.getLogger("mail.log")
log.setLevel(logging.DEBUG)
log.addHandler(Comandos())


class Guardar:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in a.recusar:
            return "550 5.1.1 Destinatario recusado"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(a.pasta) if f.endswith(".eml")]) + 1
        base = os.path.join(a.pasta, "%03d" % n)
        with open(base + ".rcpt", "w") as f:
            f.write("\n".join(envelope.rcpt_tos))
        with open(base + ".tmp", "wb") as f:
            f.write(envelope.original_content)
        os.rename(base + ".tmp", base + ".eml")
        if a.atrasar_confirmacao:
            await asyncio.sleep(a.atrasar_confirmacao)
        return "250 Message accepted"


def autenticar(server, session, envelope, mechanism, auth_data):
    ok = auth_data.login == a.usuario.encode() and auth_data.password == a.senha.encode()
    return AuthResult(success=ok, handled=False)


contexto = None
if a.cert:
    contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    contexto.load_cert_chain(a.cert, a.chave)

# No size limit of its own: the tests send attachments of tens of MiB.
opcoes = dict(hostname="127.0.0.1", port=a.porta, ssl_context=contexto, enable_SMTPUTF8=a.smtputf8,
              data_size_limit=None)
if a.usuario:
    opcoes.update(authenticator=autenticar, auth_required=True, auth_require_tls=False)
servidor = Controller(Guardar(), **opcoes)
servidor.start()
print("pronto", flush=True)
signal.sigwait({signal.SIGTERM, signal.SIGINT})
servidor.stop()
