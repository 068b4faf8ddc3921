; The Windows installer of Quillon Unit Converter, built by scripts/package.sh:
;   makensis -DVERSION=3.1 -DSOURCE=<folder with the files> -DOUTFILE=<setup.exe>
;            [-DSIGN=<command that signs the file named after it>] quillon.nsi
; It installs into a folder of its own, by default in Program Files (whose
; permissions the folder inherits: only administrators may change the program
; or its factory database): a folder chosen with Browse gets the product's name
; appended, and a folder that already holds files (other than an earlier
; installation of ours) is refused, so that no file of the user's is ever
; overwritten and the uninstaller, which deletes the installed files by name,
; never deletes one. It adds a Start menu shortcut and registers the
; uninstaller.

Unicode true
; A 32-bit installer would not run on a 64-bit-only Windows (nor under a
; 64-bit-only Wine); the program is 64-bit anyway.
Target amd64-unicode
SetCompressor /SOLID lzma
; The setup's own manifest: common controls 6 (so that Windows takes them from
; its side-by-side store, never a COMCTL32.dll lying beside setup.exe), the
; supported versions of Windows and DPI awareness.
XPStyle on
ManifestSupportedOS all
ManifestDPIAware true

; Signed after makensis writes them, when package.sh is given a certificate:
; the installer, and the uninstaller that it carries.
!ifdef SIGN
  !finalize '"${SIGN}" "%1"'
  !uninstfinalize '"${SIGN}" "%1"'
!endif

!define PRODUCT "Quillon Unit Converter"
!define PUBLISHER "The Quillon Unit Converter team"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QuillonConverter"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

Page directory "" "" CheckInstallFolder
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; $R0 becomes 1 when $INSTDIR must not be installed into: it holds files and
; is not the folder of an earlier installation of ours (which the uninstall
; entry names and whose uninstaller is still there); else 0.
Function RefuseFolder
  StrCpy $R0 0
  ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $R1 "" lookInside
  StrCmp $R1 $INSTDIR 0 lookInside
  IfFileExists "$INSTDIR\Uninstall.exe" done lookInside
lookInside:
  ClearErrors
  FindFirst $R1 $R2 "$INSTDIR\*.*"
  IfErrors done
nextEntry:
  StrCmp $R2 "" closeSearch
  StrCmp $R2 "." skipEntry
  StrCmp $R2 ".." skipEntry
  StrCpy $R0 1
  Goto closeSearch
skipEntry:
  FindNext $R1 $R2
  Goto nextEntry
closeSearch:
  FindClose $R1
done:
FunctionEnd

Function CheckInstallFolder
  Call RefuseFolder
  StrCmp $R0 1 0 accepted
  MessageBox MB_OK|MB_ICONEXCLAMATION "$INSTDIR already holds files.$\r$\n$\r$\n${PRODUCT} installs into a folder of its own: choose an empty or a new folder."
  Abort
accepted:
FunctionEnd

; A silent install (/S, with /D=folder) into a folder that holds files ends at
; once with exit code 2, having changed nothing.
Function .onInit
  IfSilent 0 done
  Call RefuseFolder
  StrCmp $R0 1 0 done
  SetErrorLevel 2
  Quit
done:
FunctionEnd

Section "Program"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${SOURCE}\QuillonConverter.exe"
  File "${SOURCE}\data.qvx"
  File "${SOURCE}\quillonconverter.chm"
  File "${SOURCE}\README.txt"
  File "${SOURCE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The shortcut starts in the install folder; the program finds its files
  ; beside itself whatever folder it starts in.
  CreateShortcut "${SHORTCUT}" "$INSTDIR\QuillonConverter.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\QuillonConverter.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes the installed files by name, not the folder's whole contents: a
; database the user saved there stays, and so then does the folder. The
; folder was empty or new when they were installed, so each is ours.
Section "Uninstall"
  SetShellVarContext all
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\QuillonConverter.exe"
  Delete "$INSTDIR\data.qvx"
  Delete "$INSTDIR\quillonconverter.chm"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
