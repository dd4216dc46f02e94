#pragma once
// Little-endian reading and writing of the puzzle file's fields: integers,
// bytes and the strings stored as a 16-bit length and Windows-1252 bytes.
// ByteReader never reads past its data and never allocates more than the
// bytes that are left, so a hostile length field only makes a read fail.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tessaro {

// Reads the fields of a file held in memory, front to back; after the first
// read that does not fit, every further read fails too.
class ByteReader
{
public:
    explicit ByteReader(const QByteArray &data, qsizetype start = 0)
        : data_(data), pos_(start)
    {
    }

    qsizetype pos() const { return pos_; }
    qsizetype left() const { return data_.size() - pos_; }
    bool failed() const { return failed_; }
    // True when n more bytes can be read (and nothing has failed so far).
    bool has(qsizetype n) const { return !failed_ && n >= 0 && n <= left(); }

    quint8 u8();
    qint16 i16();
    quint16 u16();
    qint32 i32();
    // n bytes; an empty array and a failed reader when fewer are left.
    QByteArray bytes(qsizetype n);
    // The rest of the data.
    QByteArray rest();
    // A string: 16-bit length, then that many Windows-1252 bytes.
    QString string();
    // Reads count strings into out (count may be 0); fails without
    // allocating when the strings cannot fit in the bytes left.
    bool strings(int count, QStringList &out);

private:
    const unsigned char *at() const { return reinterpret_cast<const unsigned char *>(data_.constData()) + pos_; }
    const QByteArray &data_;
    qsizetype pos_ = 0;
    bool failed_ = false;
};

// Builds the bytes of a file in memory, to be written in one go.
class ByteWriter
{
public:
    void u8(quint8 v) { out_.append(char(v)); }
    void i16(qint16 v) { u16(quint16(v)); }
    void u16(quint16 v)
    {
        out_.append(char(v & 0xFF));
        out_.append(char((v >> 8) & 0xFF));
    }
    void i32(qint32 v);
    void bytes(const QByteArray &b) { out_.append(b); }
    // A string in Windows-1252; text past 65535 bytes is cut off, since the
    // length field cannot say more.
    void string(const QString &s);
    // Overwrites four bytes at offset (the file length of the header).
    void patchI32(qsizetype offset, qint32 v);

    const QByteArray &data() const { return out_; }
    QByteArray take() { return std::move(out_); }

private:
    QByteArray out_;
};

} // namespace tessaro
