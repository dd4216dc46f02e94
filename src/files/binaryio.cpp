/*
 * Reads and writes little-endian fields over a byte array. ByteReader advances pos_ through its
 * data and sets failed_ on the first read that does not fit; after that has() is false, so every
 * later read fails and returns zero or empty. ByteWriter appends to out_, and patchI32 lets a
 * caller fill in a field once a later value, such as the total size, is known.
 */
#include "binaryio.h"
#include "core/textutil.h"

namespace tessaro {

quint8 ByteReader::u8()
{
    if (!has(1)) {
        failed_ = true;
        return 0;
    }
    const quint8 v = at()[0];
    pos_ += 1;
    return v;
}

quint16 ByteReader::u16()
{
    if (!has(2)) {
        failed_ = true;
        return 0;
    }
    const unsigned char *p = at();
    // Low byte first: the bytes 0x34 0x12 give 0x1234.
    const quint16 v = quint16(p[0] | (p[1] << 8));
    pos_ += 2;
    return v;
}

qint16 ByteReader::i16()
{
    // The cast reinterprets the bits, so 0xFFFF reads as -1.
    return qint16(u16());
}

qint32 ByteReader::i32()
{
    if (!has(4)) {
        failed_ = true;
        return 0;
    }
    const unsigned char *p = at();
    const quint32 v = quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    pos_ += 4;
    return qint32(v);
}

QByteArray ByteReader::bytes(qsizetype n)
{
    if (!has(n)) {
        failed_ = true;
        return QByteArray();
    }
    QByteArray b = data_.mid(pos_, n);
    pos_ += n;
    return b;
}

QByteArray ByteReader::rest()
{
    if (failed_)
        return QByteArray();
    return bytes(left());
}

QString ByteReader::string()
{
    const quint16 n = u16();
    // The length is checked against the bytes left before the string is allocated, so a length of
    // 65535 in a short file fails without allocating.
    if (failed_ || !has(n)) {
        failed_ = true;
        return QString();
    }
    QString s(qsizetype(n), Qt::Uninitialized);
    const unsigned char *p = at();
    QChar *d = s.data();
    for (quint16 i = 0; i < n; ++i)
        d[i] = ansiChar(p[i]);
    pos_ += n;
    return s;
}

bool ByteReader::strings(int count, QStringList &out)
{
    out.clear();
    // Every string takes at least its two length bytes.
    if (count < 0 || !has(qsizetype(count) * 2)) {
        failed_ = true;
        return false;
    }
    out.reserve(count);
    for (int i = 0; i < count && !failed_; ++i)
        out << string();
    return !failed_;
}

void ByteWriter::i32(qint32 v)
{
    const quint32 u = quint32(v);
    for (int i = 0; i < 4; ++i)
        out_.append(char((u >> (8 * i)) & 0xFF));
}

void ByteWriter::string(const QString &s)
{
    QByteArray b = toAnsi(s);
    // Truncation applies to the encoded bytes, so the length field always matches the bytes
    // appended.
    if (b.size() > 0xFFFF)
        b.truncate(0xFFFF);
    u16(quint16(b.size()));
    out_.append(b);
}

void ByteWriter::patchI32(qsizetype offset, qint32 v)
{
    const quint32 u = quint32(v);
    for (int i = 0; i < 4; ++i)
        out_[offset + i] = char((u >> (8 * i)) & 0xFF);
}

} // namespace tessaro
