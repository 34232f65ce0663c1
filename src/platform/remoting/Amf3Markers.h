#pragma once

#include <QtGlobal>

// Type markers of the AMF3 format.
namespace Amf3Marker {
constexpr quint8 Undefined = 0x00;
constexpr quint8 Null = 0x01;
constexpr quint8 False = 0x02;
constexpr quint8 True = 0x03;
constexpr quint8 Integer = 0x04;
constexpr quint8 Double = 0x05;
constexpr quint8 String = 0x06;
constexpr quint8 XmlDocument = 0x07;
constexpr quint8 Date = 0x08;
constexpr quint8 Array = 0x09;
constexpr quint8 Object = 0x0A;
constexpr quint8 Xml = 0x0B;
constexpr quint8 ByteArray = 0x0C;
}

// The externalizable classes of the remoting gateway that wrap a list or an
// object; they travel as their one inner value.
namespace FlexClass {
inline constexpr char ArrayCollection[] = "flex.messaging.io.ArrayCollection";
inline constexpr char ObjectProxy[] = "flex.messaging.io.ObjectProxy";
}
