#!/usr/bin/python3
"""Reads back the messages kept by servidor_smtp.py with Python's MIME parser and prints them as JSON: envelope
recipients, the main headers (decoded), the tree of the body's content types and each leaf part of the body in
order (its data, or for a large one only its size and MD5)."""
import base64
import hashlib
import json
import os
import sys
from email import policy
from email.parser import BytesParser

pasta = sys.argv[1]
mensagens = []
for nome in sorted(f for f in os.listdir(pasta) if f.endswith(".eml")):
    with open(os.path.join(pasta, nome), "rb") as f:
        m = BytesParser(policy=policy.default).parse(f)
    with open(os.path.join(pasta, nome[:-4] + ".rcpt")) as f:
        envelope = f.read().split("\n")
    def estrutura(parte):
        if not parte.is_multipart():
            return parte.get_content_type()
        return parte.get_content_type() + "(" + ",".join(estrutura(p) for p in parte.iter_parts()) + ")"

    partes = []
    for parte in m.walk():
        if parte.is_multipart():
            continue
        dados = parte.get_payload(decode=True) or b""
        partes.append({
            "tipo": parte.get_content_type(),
            "contentId": parte.get("Content-ID", ""),
            "disposicao": parte.get_content_disposition() or "",
            "nome": parte.get_filename() or "",
            "tamanho": len(dados),
            "md5": hashlib.md5(dados).hexdigest(),
            "dados": base64.b64encode(dados).decode() if len(dados) <= 1024 * 1024 else "",
        })
    mensagens.append({
        "envelope": envelope,
        "to": str(m["To"]),
        "from": str(m["From"]),
        "replyTo": str(m["Reply-To"]),
        "subject": str(m["Subject"]),
        "tipo": m.get_content_type(),
        "estrutura": estrutura(m),
        "disposicao": m.get_content_disposition() or "",
        "partes": partes,
    })
print(json.dumps(mensagens))
