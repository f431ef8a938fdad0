/*
 * Declares B by name alone and includes nothing, so A.h depends on this header one way.
 */
#pragma once
class B;
