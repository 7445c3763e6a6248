#!/usr/bin/perl
# A connection the copy tool makes ahead of its sign-in (connect_ahead, open_side) against a
# server of its own here: perl connect_ahead.pl IMAPSYNC. One the server keeps is signed in on;
# one the server gives up while it waits (a BYE after its greeting, or closed) is made again, and
# the session is signed in on the new one. Prints one line a difference and exits 1.
use strict;
use warnings;
use FindBin;
use lib $FindBin::Bin;
use ToolTest qw(load_tool differs failures);
use IO::Socket::IP;

my ($tool) = @ARGV;
die "usage: $0 IMAPSYNC\n" unless defined $tool;
load_tool($tool);


# A server that answers its connections in turn as the list says: 'keeps' greets and serves LOGIN
# and NOOP; 'bye' greets, says BYE and closes; 'closes' greets and closes. It writes a line on
# $told once each connection that gives up is closed, and the number of connections it took when
# its listener is closed.
sub serve {
    my ($listener, $told, @ways) = @_;
    my $taken = 0;
    for my $way (@ways) {
        my $client = $listener->accept or last;
        $taken++;
        $client->autoflush(1);
        print $client "* OK ready\r\n";
        if ($way ne 'keeps') {
            print $client "* BYE idle for too long\r\n" if $way eq 'bye';
            close $client;
            print $told "closed\n";
            next;
        }
        while (my $line = <$client>) {
            my ($tag, $verb) = $line =~ /^(\S+) (\S+)/ or last;
            print $client uc $verb eq 'LOGIN' ? "$tag OK [CAPABILITY IMAP4rev1] signed in\r\n" : "$tag OK done\r\n";
            last if uc $verb eq 'LOGOUT';
        }
    }
    print $told "taken $taken\n";
}

$ENV{IMAPSYNC_PASSWORD2} = 'pw';
for my $case (['a connection the server keeps is signed in on', ['keeps'], 1],
              ['one given up with a BYE is made again', ['bye', 'keeps'], 2],
              ['one closed is made again', ['closes', 'keeps'], 2]) {
    my ($name, $ways, $connections) = @$case;
    my $listener = IO::Socket::IP->new(LocalHost => '127.0.0.1', LocalPort => 0, Listen => 5) or die "listen: $!\n";
    pipe(my $heard, my $told) or die "pipe: $!\n";
    my $pid = fork // die "fork: $!\n";
    unless ($pid) {  # the server gives up waiting for connections after 20 s
        close $heard;
        $told->autoflush(1);
        alarm 20;
        serve($listener, $told, @$ways);
        exit 0;
    }
    close $told;
    my $opt = { host2 => '127.0.0.1', port2 => $listener->sockport, user2 => 'u', timeout2 => 5 };
    close $listener;
    my $ahead = connect_ahead($opt, 2);
    # the session is opened only once the server has given the first connection up, if it does
    <$heard> if $ways->[0] ne 'keeps';
    my $wire = eval { open_side($opt, 2, $ahead) };
    differs("$name: signed in", $wire ? "yes" : "no (" . (ref $@ ? $@->{text} : $@) . ")", "yes");
    differs("$name: NOOP", $wire->command('NOOP'), 'OK done') if $wire;
    if ($wire) { $wire->command('LOGOUT') } else { kill 'TERM', $pid }
    waitpid($pid, 0);
    differs("$name: connections", scalar(<$heard>) // 'none', "taken $connections\n") if $wire;
}
exit(failures() ? 1 : 0);
