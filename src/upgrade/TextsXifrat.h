/*
 * Holds the fixed texts that go with an error number when a cipher step fails. They are inline
 * constants, so several source files can include them without clashing. Some names, such as Signa
 * and Desxifra, are also functions in Primitives, so the TextXifrat prefix must stay where both
 * are in use.
 */
#pragma once

// The descriptions of the cipher services' errors, each for the step that
// failed, worded as the class has always told them.
namespace TextXifrat {

// SessionStart gives this one text for three failures: libsodium not starting, no clauer, and a
// key store that does not open.
inline constexpr char Sessio[] =
    "DLL error code shown above.  Error during CryptAcquireContext for a new key container.\r\n"
    "A container with this name probably already exists.";
// Told when a password operation, or the import of a private blob, finds no session open.
inline constexpr char CreaHash[] =
    "DLL error code shown above. Could not create a Hash Object (CryptCreateHash API)";
inline constexpr char DerivaClau[] =
    "DLL error code shown above. Could not create a session key (CryptDeriveKey API)";
// Told on decryption when the salt field is not 57 bytes (16 + 24 + 16 + 1) or does not end in
// zero.
inline constexpr char PosaSalt[] = "DLL error code shown above. Could not set the SALT.";
// The tag did not match: a wrong password, changed data or the salt field of another encryption
// all end here.
inline constexpr char Desxifra[] = "DLL error code shown above. Error during CryptDecrypt.";
inline constexpr char GeneraParell[] =
    "DLL error code shown above. Could not generate public/private key pair";
inline constexpr char ExportaPublica[] =
    "DLL error code shown above. Could not export the public key blob";
// Raised for a pair that has only its public half, after the public blob has already been set.
inline constexpr char ExportaPrivada[] =
    "DLL error code shown above. Could not export the private key blob";
// Also covers a malformed blob and a pair that the store could not save, not just a wrong
// password.
inline constexpr char ImportaPrivada[] =
    "DLL error code shown above. Could not import the PublicPrivate key.  Most likely an "
    "incorrect private key password was entered.";
inline constexpr char ImportaPublica[] =
    "DLL error code shown above. Could not import the Public key";
inline constexpr char ClauSessioNova[] =
    "DLL error code shown above. Could not create session key for use in key pair encryption";
inline constexpr char ClauPublicaPropia[] =
    "DLL error code shown above. Could not obtain public key for use in key pair encryption";
inline constexpr char ExportaClauSessio[] =
    "DLL error code shown above. Could not export the session key during key pair encryption";
inline constexpr char ImportaClauSessio[] =
    "DLL error code shown above. Could not import the session key during key pair decryption.  "
    "Most likely an incorrect private key was used, thus it could not decrypt the session key.";
inline constexpr char ClauPrivadaPropia[] =
    "DLL error code shown above. Could not obtain private key for use in key pair decryption";
inline constexpr char DesxifraParell[] =
    "DLL error code shown above. Error during key pair CryptDecrypt decryption.";
inline constexpr char Signa[] = "DLL error code shown above. Could not sign the hash";
inline constexpr char SignaturaDolenta[] =
    "DLL error code shown above. Bad signature.  This might be because the data has changed, or "
    "the wrong public key was used to check the signature.";
inline constexpr char Verifica[] = "DLL error code shown above. Could not verify the signature";
inline constexpr char CapClau[] = "One of the ValueXXXKey properties must hold a valid key";
// ListAvailableProviders returns this as its answer when libsodium does not start.
inline constexpr char SenseFuncio[] =
    "Function supposedly only supported in Windows 98 and Windows 2000.";
inline constexpr char Desbordament[] = "Overflow";
inline constexpr char Fora[] = "Subscript out of range";
inline constexpr char AccesFitxer[] = "Path/File access error";

} // namespace TextXifrat
