#pragma once

#include <QHash>
#include <QString>

class QSettings;

// The plant database keeps Windows device names (COM1, LPT1). The port map turns such a name
// into what this machine opens: by default COMn is /dev/ttyS{n-1} and LPTn is /dev/lp{n-1};
// any name can be mapped to a device path (a pty, /dev/ttyUSB0) or to tcp://host:port.

struct PortTarget
{
    enum Kind { None, Device, Tcp };
    Kind kind = None;
    QString path;
    QString host;
    quint16 port = 0;
};

class PortMap
{
public:
    // Entries "NAME=target" separated by ';' or line breaks; blanks around them are ignored.
    static PortMap fromText(const QString &text);
    // Every key of the group is a name, its value the target.
    static PortMap fromSettings(
        QSettings &settings, const QString &group = QStringLiteral("ports"));
    // NIVOR_PORT_MAP, in the text form above.
    static PortMap fromEnvironment();

    void set(const QString &name, const QString &target);
    // Entries of the other map replace those of this one, name by name.
    void merge(const PortMap &other);
    PortTarget resolve(const QString &name) const;

    // The device path of a name, or empty text when it is not a device.
    QString devicePath(const QString &name) const;

private:
    QHash<QString, QString> m_overrides; // upper-case name -> target text
};

// "tcp://host:port", an absolute path, or a bare device name under /dev. Anything unusable is None.
PortTarget parsePortTarget(const QString &target);

// The map the module uses; the environment's until the host installs one from its settings.
PortMap portMap();
void setPortMap(const PortMap &map);
