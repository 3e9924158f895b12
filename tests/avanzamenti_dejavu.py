import struct, sys
def tabelle(f):
    d = open(f, 'rb').read()
    n = struct.unpack('>H', d[4:6])[0]
    t = {}
    for i in range(n):
        tag, _, off, ln = struct.unpack('>4sIII', d[12+16*i:28+16*i])
        t[tag.decode()] = (off, ln)
    return d, t
def avanzamenti(f, testo):
    d, t = tabelle(f)
    upem = struct.unpack('>H', d[t['head'][0]+18:t['head'][0]+20])[0]
    nh = struct.unpack('>H', d[t['hhea'][0]+34:t['hhea'][0]+36])[0]
    co = t['cmap'][0]
    nt = struct.unpack('>H', d[co+2:co+4])[0]
    sub = None
    for i in range(nt):
        pid, eid, off = struct.unpack('>HHI', d[co+4+8*i:co+12+8*i])
        if pid == 3 and eid == 1: sub = co + off
    seg = struct.unpack('>H', d[sub+6:sub+8])[0] // 2
    ends = struct.unpack('>%dH' % seg, d[sub+14:sub+14+2*seg])
    st = sub + 16 + 2*seg
    starts = struct.unpack('>%dH' % seg, d[st:st+2*seg])
    deltas = struct.unpack('>%dh' % seg, d[st+2*seg:st+4*seg])
    ro = st + 4*seg
    roff = struct.unpack('>%dH' % seg, d[ro:ro+2*seg])
    def glifo(c):
        for i in range(seg):
            if starts[i] <= c <= ends[i]:
                if roff[i] == 0: return (c + deltas[i]) & 0xFFFF
                a = ro + 2*i + roff[i] + 2*(c - starts[i])
                g = struct.unpack('>H', d[a:a+2])[0]
                return (g + deltas[i]) & 0xFFFF if g else 0
        return 0
    hm = t['hmtx'][0]
    def adv(g):
        g = min(g, nh-1)
        return struct.unpack('>H', d[hm+4*g:hm+4*g+2])[0]
    return upem, {ch: adv(glifo(ord(ch))) for ch in testo}
