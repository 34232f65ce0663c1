#pragma once

// Made by the QML modules' type registration.
void qml_register_types_Corvale();
void qml_register_types_Corvale_WebMap();
void qml_register_types_Corvale_Chart();

// The modules' types register when an engine first imports them. The modules
// are static libraries without a plugin: referring to their registration
// keeps it in the link of the program that calls this.
inline void linkQmlModules()
{
    volatile auto corvale = &qml_register_types_Corvale;
    volatile auto webMap = &qml_register_types_Corvale_WebMap;
    volatile auto chart = &qml_register_types_Corvale_Chart;
    (void)corvale;
    (void)webMap;
    (void)chart;
}
