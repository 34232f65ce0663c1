/*
 * Declares the lower layer's one function, which takes nothing.
 */
#pragma once

int low();
